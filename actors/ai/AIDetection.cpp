#include "actors/ai/AIDetection.h"
#include "actors/ai/AiRandomSeed.h"

#include "core/config/IPrefabConfiguration.h"
#include "core/contracts/actors/IAIBehavior.h"
#include "core/contracts/actors/IDamageable.h"
#include "core/prefabs/Layers.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <utility>

namespace tarnwell::actors {

AIDetection::AIDetection(std::shared_ptr<core::IPrefabConfigurationProvider> config)
    : config_(std::move(config)), random_(kAiRandomSeed) {}

glm::vec3 AIDetection::CheckForObjects(engine::NavMeshAgent& agent, const core::IAIBehavior& behaviour) {
    if (!behaviour.IsVisible())
        return glm::vec3(0.0f);
    if (locatedTarget_.Get() == nullptr)
        locatedTarget_ = SearchForPotentialTarget(agent);
    if (const engine::GameObject* target = locatedTarget_.Get())
        return Reported(target->GetTransform().Position());
    return glm::vec3(0.0f);
}

// The behaviours read the zero vector as "no one found", yet a level's player starts on its centre
// cell, which is the world's origin: a player standing there is reported a millimetre higher.
glm::vec3 AIDetection::Reported(glm::vec3 position) {
    if (glm::dot(position, position) < kNoTargetTolerance)
        position.y += kOriginLift;
    return position;
}

engine::GameObject* AIDetection::SearchForPotentialTarget(engine::NavMeshAgent& agent) {
    const core::IPrefabConfiguration* config = config_->GetConfigFor(&agent.Owner());
    if (config == nullptr)
        return nullptr;
    const float radius = config->GetConfigurationValue<float>(core::Config::Radius);
    const auto* physics = agent.GetWorld().FindModule<engine::PhysicsWorld>();
    if (physics == nullptr)
        return nullptr;
    // The terrain's tiles are never the player: leaving their layer out spares the query a test
    // of every tile around the agent, shape by shape.
    const engine::LayerMask notFloor = ~(engine::LayerMask{1} << static_cast<int>(core::Layers::Floor));
    // Every agent searches every frame until it finds someone: the lists are kept, not made anew.
    found_.clear();
    targets_.clear();
    physics->OverlapSphere(agent.GetTransform().Position(), radius, found_, notFloor);
    for (engine::Collider* collider : found_) {
        engine::GameObject& object = collider->Owner();
        // The tag first: most of what is around an agent is other agents, and the tag is a
        // comparison where the damageable is a search through every component.
        if (!object.CompareTag("Player"))
            continue;
        const auto* damageable = object.GetComponent<core::IDamageable>();
        if (damageable != nullptr && !damageable->IsDead() &&
            std::ranges::find(targets_, &object) == targets_.end())
            targets_.push_back(&object);
    }
    return SelectRandomTarget(targets_);
}

engine::GameObject* AIDetection::SelectRandomTarget(const std::vector<engine::GameObject*>& targets) {
    if (targets.empty())
        return nullptr;
    std::uniform_int_distribution<std::size_t> pick(0, targets.size() - 1);
    return targets[pick(random_)];
}

}  // namespace tarnwell::actors
