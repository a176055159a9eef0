/*
 * Drives an enemy through a chase and an attack, one update at a time. Each update works from the
 * agent's settings, its target and its attack range, and hands back a place to walk to, where the
 * zero vector gives no new destination. The chase asks for the attacking state once it is in
 * range, and the attack asks for the alert state once the target is far enough away, so the two
 * hand over to each other through Request. An attack has to begin with Initialise, which lets its
 * first update in range wield a weapon.
 */
#include "actors/ai/CombatAIBehaviours.h"

#include "core/commands/CommandVerbs.h"
#include "core/commands/ICommand.h"
#include "core/contracts/actors/IDamageable.h"
#include "core/contracts/actors/IShootController.h"
#include "core/contracts/inventory/IInventory.h"
#include "core/contracts/inventory/IInventoryItem.h"
#include "core/contracts/inventory/IInventorySlot.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>

namespace tarnwell::actors {
namespace {

// Folds case so that a search for a lower-case word ignores how a name is written. The lambda
// takes an unsigned char because std::tolower is undefined for negative values other than EOF, and
// a plain char can hold those.
std::string Lower(std::string text) {
    std::ranges::transform(text, text.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

AIBehaviorAggresive::AIBehaviorAggresive(AIBehaviourServices services) : AIBehaviorBase(std::move(services)) {
    EnableGesture = true;
}

glm::vec3 AIBehaviorAggresive::OnBehaviourUpdate(engine::NavMeshAgent& agent,
                                                 engine::Animator* /*animator*/) {
    const core::AgentSettings settings = GetAgentSettings(agent);
    UnweildInventoryItem(agent.Owner());
    SetActiveTarget(agent.Owner(), true);
    // An agent that has arrived is halted first and stays so if the update returns early, with no
    // target or with one beyond the alert radius. Otherwise the release further down lets it run
    // again in the same update.
    if (agent.RemainingDistance() <= agent.stoppingDistance) {
        SetStopped(agent, true);
        ModifySpeed(agent, core::BehaviouralState::Alert, settings);
    }
    const glm::vec3 target = Target(agent);
    if (IsZero(target))
        return glm::vec3(0.0f);
    const float distance = glm::distance(target, agent.GetTransform().Position());
    if (distance <= AttackRange(agent, settings))
        Request(core::BehaviouralState::Attacking);
    if (distance > settings.AlertRadius) {
        Request(core::BehaviouralState::Unsuspecting);
        return glm::vec3(0.0f);
    }
    SetStopped(agent, false);
    ModifySpeed(agent, core::BehaviouralState::Alert, settings);
    return target;
}

void AIBehaviorAttacking::Initialise(engine::NavMeshAgent& agent, core::BehaviouralState state,
                                     core::BehaviouralChangeCallback callback, bool isOverriding) {
    isAiming_ = false;
    AIBehaviorBase::Initialise(agent, state, std::move(callback), isOverriding);
}

glm::vec3 AIBehaviorAttacking::OnBehaviourUpdate(engine::NavMeshAgent& agent,
                                                 engine::Animator* /*animator*/) {
    engine::GameObject& character = agent.Owner();
    SetActiveTarget(character, true);
    UpdatePosition(agent);
    const glm::vec3 target = Target(agent);
    if (IsZero(target))
        return glm::vec3(0.0f);
    // A dead character is no longer turned, while one that has no damageable at all still is.
    const auto* self = DamageableOf(character);
    if (self == nullptr || !self->IsDead())
        FaceTarget(agent, target);

    const core::AgentSettings settings = GetAgentSettings(agent);
    const glm::vec3 position = agent.GetTransform().Position();
    // Height is left out here, while the chase measures in three dimensions. The flat distance
    // cannot exceed the full one, so a target the chase found in range is in range here too from
    // the same positions.
    const float distance = glm::distance(glm::vec2(target.x, target.z), glm::vec2(position.x, position.z));
    const float range = AttackRange(agent, settings);
    auto* shooter = character.GetComponentInChildren<core::IShootController>();
    // Between the two limits nothing changes, which keeps the states from flipping at the edge.
    // With a range of 2, a target at 2.1 neither starts the fire nor ends the attack, while one at
    // 2.3 is past 2.25 and ends it.
    if (distance <= range) {
        if (!isAiming_)
            WeildInventoryItem(character);
        isAiming_ = true;
        SetStopped(agent, true);
        ModifySpeed(agent, core::BehaviouralState::Attacking, settings);
        if (shooter != nullptr)
            shooter->Enable();
        else
            Fire(character);
    } else if (distance > range + kRangeHysteresis) {
        if (shooter != nullptr)
            shooter->Disable();
        Request(core::BehaviouralState::Alert);
    }
    return glm::vec3(0.0f);
}

void AIBehaviorAttacking::WeildInventoryItem(engine::GameObject& character) {
    auto* inventory = InventoryOf(character);
    if (inventory == nullptr || inventory->InventorySlots().empty())
        return;
    const auto active = inventory->ActiveInventorySlot();
    if (active && active->Item())
        return;
    inventory->ActiveSlotChange(inventory->InventorySlots().front());
}

void AIBehaviorAttacking::FaceTarget(engine::NavMeshAgent& agent, const glm::vec3& target) {
    engine::Transform& transform = agent.GetTransform();
    const glm::vec3 look = target - transform.Position();
    // A zero-length vector has no direction to normalise, so a character standing on its target
    // keeps its rotation.
    if (glm::length(look) < 1e-5f)
        return;
    const glm::quat wanted = glm::quatLookAtLH(glm::normalize(look), glm::vec3(0, 1, 0));
    // Each call covers half of the remaining turn: from 80 degrees off, 40 remain after one call
    // and 20 after the next.
    transform.SetRotation(glm::slerp(transform.Rotation(), wanted, 0.5f));
}

void AIBehaviorAttacking::Fire(engine::GameObject& character) {
    auto* inventory = InventoryOf(character);
    const auto slot = inventory ? inventory->ActiveInventorySlot() : nullptr;
    const auto item = slot ? slot->Item() : nullptr;
    // The prefab name decides what counts as a weapon: "Bow.Weapon" is lowered to "bow.weapon" and
    // passes.
    if (!item || Lower(item->PrefabName()).find(".weapon") == std::string::npos)
        return;
    for (const auto& command : item->GetCommands(&character)) {
        const auto* described = dynamic_cast<const core::ICommand*>(command.get());
        if (described != nullptr && described->Verb() == core::CommandVerbs::Trigger) {
            command->Execute(slot);
            // Stopping at the first trigger command keeps one call to one shot, even if the item
            // lists several.
            return;
        }
    }
}

}  // namespace tarnwell::actors
