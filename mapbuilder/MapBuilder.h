#pragma once
// The map builder scene's start-up piece: an editor opened as the first scene has no scene context,
// so it gives the run one naming "MainMenu", where the editor's "Main Menu" button leads.

#include "engine/di/Inject.h"
#include "engine/scene/Component.h"

#include <memory>

namespace tarnwell::core {
class ISceneManager;
}

namespace tarnwell::mapbuilder {

class MapBuilder final : public engine::Component {
public:
    using Inject = engine::Deps<core::ISceneManager>;
    explicit MapBuilder(std::shared_ptr<core::ISceneManager> scenes);

    void Start() override;

private:
    std::shared_ptr<core::ISceneManager> scenes_;
};

}  // namespace tarnwell::mapbuilder
