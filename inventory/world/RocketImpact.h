#pragma once
// A rocket knocks bodies away where it hits: at every touch its effect appears and every body
// within 4 units is pushed by an explosion impulse. It ends by itself 5 s after it starts, unless
// it came from the object pool.

#include "core/prefabs/IGamePrefabRepository.h"
#include "engine/di/Inject.h"
#include "engine/scene/Component.h"

#include <memory>
#include <string>

namespace tarnwell::inventory {

class RocketImpact final : public engine::Component {
public:
    /// Only bodies this close are pushed, whatever the impact radius.
    static constexpr float kReach = 4.0f;
    static constexpr float kLifetime = 5.0f;
    static constexpr float kEffectLifetime = 4.0f;

    using Inject = engine::Deps<core::IGamePrefabRepository>;
    explicit RocketImpact(std::shared_ptr<core::IGamePrefabRepository> gpRepo) : gpRepo_(std::move(gpRepo)) {}

    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    std::string effectName;
    float impactRadius = 10.0f;
    float impactForce = 10.0f;
    float upwardModifier = 0.5f;

private:
    std::shared_ptr<core::IGamePrefabRepository> gpRepo_;
};

}  // namespace tarnwell::inventory
