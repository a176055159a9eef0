#pragma once
// Reports "SCENE_LOADED" to analytics each time its object starts: carried by a plug-in
// template, it reports once per scene start. The report waits for the service's dependency check
// and then switches collection on, whatever the check found.

#include "engine/di/Inject.h"
#include "engine/scene/Component.h"
#include "engine/services/Analytics.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace tarnwell::core {

class AnalyticsPlugin final : public engine::Component {
public:
    using Inject = engine::Deps<engine::Analytics>;
    explicit AnalyticsPlugin(std::shared_ptr<engine::Analytics> analytics);

    void Start() override;

    /// "Portrait" when the screen is narrower than it is high, else "Landscape".
    [[nodiscard]] static std::string Orientation(glm::ivec2 screen);

private:
    std::shared_ptr<engine::Analytics> analytics_;
};

}  // namespace tarnwell::core
