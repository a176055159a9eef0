#pragma once
// Finds the player for the AI. One per scene: the first character that finds the player fixes
// the target for every character, whatever their distance; the behaviours judge distances
// themselves. The target stays while its object exists, dead or alive.

#include "core/config/IPrefabConfigurationProvider.h"
#include "core/contracts/actors/IAIDetection.h"
#include "engine/di/Inject.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

#include <memory>
#include <random>
#include <vector>

namespace engine {
class Collider;
}

namespace tarnwell::actors {

class AIDetection final : public core::IAIDetection {
public:
    using Inject = engine::Deps<core::IPrefabConfigurationProvider>;
    explicit AIDetection(std::shared_ptr<core::IPrefabConfigurationProvider> config);

    /// Zero for an unseen behaviour or no target; searches while no target is located. A target
    /// standing at the world's origin is reported 1 mm above it, so that it is never taken for none.
    glm::vec3 CheckForObjects(engine::NavMeshAgent& agent, const core::IAIBehavior& behaviour) override;
    /// Colliders within the character's configured Radius (a missing Radius fails with the
    /// configuration error); among the live damageables tagged "Player", one at random.
    engine::GameObject* SearchForPotentialTarget(engine::NavMeshAgent& agent) override;

    /// One of `targets` with equal chance; null for none.
    engine::GameObject* SelectRandomTarget(const std::vector<engine::GameObject*>& targets);

    [[nodiscard]] engine::GameObject* LocatedTarget() const { return locatedTarget_.Get(); }

    /// Below this squared length a position reads as none to the behaviours.
    static constexpr float kNoTargetTolerance = 1e-10f;
    static constexpr float kOriginLift = 1e-3f;

private:
    [[nodiscard]] static glm::vec3 Reported(glm::vec3 position);

    std::shared_ptr<core::IPrefabConfigurationProvider> config_;
    engine::Handle<engine::GameObject> locatedTarget_;
    std::mt19937 random_;
    std::vector<engine::Collider*> found_;
    std::vector<engine::GameObject*> targets_;
};

}  // namespace tarnwell::actors
