#pragma once
// Makes the floating damage numbers of the level from the text template named by the
// configuration "FloatingTextConfig": placed at the requested point plus the configured offset
// and a random jitter of up to half a unit on each axis (so two numbers for one point part),
// coloured, worded and scaled by the amount's band, and popped up from nothing with an elastic
// scale over 2 s. Text objects come from the scene's object pool and go back to it at the end of
// their life: a fight makes several numbers a second, and a reused one costs no allocation.

#include "core/config/IPrefabConfiguration.h"
#include "core/contracts/feedback/IFloatTextFactory.h"
#include "core/prefabs/IPooledGamePrefabRepository.h"
#include "engine/di/Inject.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <memory>
#include <string>

namespace engine {
class World;
}

namespace tarnwell::feedback {

/// What an amount looks like: its colour, its words and its final scale.
struct FloatTextBand {
    glm::vec3 color{1.0f};
    std::string text;
    float scale = 1.0f;
};

class FloatTextFactory final : public core::IFloatTextFactory {
public:
    using Inject = engine::Deps<engine::Named<"FloatingTextConfig", core::IPrefabConfiguration>,
                                core::IPooledGamePrefabRepository, engine::Borrowed<engine::World>>;

    /// A configuration without the template name or the offset makes no text, and no offset.
    FloatTextFactory(std::shared_ptr<core::IPrefabConfiguration> config,
                     std::shared_ptr<core::IPooledGamePrefabRepository> repository, engine::World& world);

    /// The number's object, handed back to the pool for its text's life time; null without the
    /// template.
    engine::GameObject* CreateFloatText(float amount, const glm::vec3& position) override;

    /// The band of an amount: green " + n " from 0 up, then white, light blue, yellow and white
    /// numbers as the damage grows.
    [[nodiscard]] static FloatTextBand BandFor(float amount);

    [[nodiscard]] const std::string& TemplateName() const { return floatText_; }
    [[nodiscard]] const glm::vec3& Offset() const { return offSet_; }

private:
    std::shared_ptr<core::IPooledGamePrefabRepository> repository_;
    engine::World& world_;
    std::string floatText_;
    glm::vec3 offSet_{0.0f};
};

}  // namespace tarnwell::feedback
