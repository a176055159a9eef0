#pragma once
// The shield bubble around the player: it shrinks from full size to nothing over its duration,
// thins out in its last second and stops projectiles flying into it from other shooters.

#include "core/prefabs/IGamePrefabRepository.h"
#include "engine/di/Inject.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <glm/vec3.hpp>

#include <memory>

namespace tarnwell::inventory {

class PlayerShield final : public engine::Component {
public:
    /// Particles per second the bubble keeps in its last second.
    static constexpr float kFadingEmission = 1.5f;

    using Inject = engine::Deps<core::IGamePrefabRepository>;
    explicit PlayerShield(std::shared_ptr<core::IGamePrefabRepository> prefabRepo);

    void Start() override;
    void Update() override;
    /// A projectile heading in (not leaving) whose tag is not the bubble's holder's is stopped
    /// with a small blue burst; the holder's own shots pass.
    void OnTriggerEnter(engine::Collider& other) override;

    /// Seconds left.
    float duration = 0.0f;
    /// The ring that shrinks.
    engine::Handle<engine::GameObject> durationVisual;

private:
    [[nodiscard]] std::string HolderTag() const;

    std::shared_ptr<core::IGamePrefabRepository> prefabRepo_;
    float initialDuration_ = 0.0f;
    glm::vec3 initialCircleSize_{1.0f};
};

}  // namespace tarnwell::inventory
