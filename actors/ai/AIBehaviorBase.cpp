/*
 * Drives a nav mesh agent and its animator on behalf of a behaviour state, using services handed
 * in at construction. Initialise runs first: it sets the pace, swaps clips, perhaps plays a
 * gesture, and stores the callback through which Request and ChangeIfCapable later ask for another
 * state. Settings come from the agent's prefab configuration on each call, with fallbacks when a
 * record is missing. The standing and wandering steps share destination_, where a zero vector
 * means that no waypoint is held. Detection likewise reports a missing target as zero, so IsZero
 * guards both.
 */
#include "actors/ai/AIBehaviorBase.h"
#include "actors/ai/AiRandomSeed.h"

#include "actors/CommonGameObjectExtensions.h"

#include "core/assets/CommonGameObjectExtensions.h"
#include "core/config/IPrefabConfiguration.h"
#include "core/contracts/actors/IDamageable.h"
#include "core/contracts/inventory/IInventory.h"
#include "core/contracts/inventory/IInventoryItem.h"
#include "core/contracts/inventory/IInventorySlot.h"
#include "core/settings/AnimationGestureSettings.h"
#include "core/settings/MovementSettings.h"
#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/rotate_vector.hpp>

#include <chrono>
#include <cmath>
#include <ctime>
#include <exception>
#include <string>
#include <utility>

namespace tarnwell::actors {
namespace {

// Formats the current UTC time for the log line in Initialise. The text takes 19 characters plus
// the terminator, so 32 bytes hold it, and gmtime_r fills the local struct instead of a shared
// static one.
std::string Now() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
    return text;
}

}  // namespace

// The clip repository goes through TryResolve because a scene may lack one; gestures and clip
// overrides test the pointer and are skipped without it.
AIBehaviourServices AIBehaviorBase::ServicesOf(engine::Container& scope) {
    return AIBehaviourServices{scope.Resolve<core::IAIDetection>(),
                               scope.Resolve<core::IPrefabConfigurationProvider>(),
                               scope.TryResolve<core::IAddressedAnimationClipRepository>(),
                               scope.Resolve<core::IEventManager>(), scope.Resolve<core::IAIMovement>()};
}

// Each instance starts from the same seed, so its gesture rolls repeat from run to run until
// Reseed is called.
AIBehaviorBase::AIBehaviorBase(AIBehaviourServices services)
    : services_(std::move(services)), random_(kAiRandomSeed) {}

void AIBehaviorBase::Initialise(engine::NavMeshAgent& agent, core::BehaviouralState state,
                                core::BehaviouralChangeCallback callback, bool isOverriding) {
    if (isInitialised_)
        return;
    // Two states are in play: the behaviour's own state sets the pace and the log line, while the
    // `state` argument is used only for the gesture.
    const core::BehaviouralState own = GetBehaviouralStateType();
    engine::Log::Info("{0} : {1}", Now(), core::BehaviouralStateName(own));
    ModifySpeed(agent, own, GetAgentSettings(agent));
    OverrideAnimationClips(agent);
    // ShouldGesture stands after EnableGesture so that a behaviour with gestures off draws no
    // random number and its sequence stays where it was.
    if (EnableGesture && ShouldGesture() && services_.clipRepository && services_.configProvider &&
        services_.eventManager) {
        CommonGameObjectExtensions::MakeRandomGesture(agent.Owner(), state, *services_.clipRepository,
                                                      *services_.configProvider, *services_.eventManager,
                                                      true, random_);
    }
    isOverriding_ = isOverriding;
    // Stored after the steps above, so until this point HasCallback is false and Request and
    // ChangeIfCapable do nothing on a first initialisation.
    onBehaviouralChange_ = std::move(callback);
    isInitialised_ = true;
}

bool AIBehaviorBase::ShouldGesture() {
    // Also keeps the distribution below valid, since its upper bound must not fall under 1.
    if (GestureRandomiserChance <= 1)
        return true;
    // Both bounds are inclusive. The default of 3 rolls 1 or 2 and gestures about half the time; 2
    // can roll only 1 and so always gestures; 5 rolls 1 to 4, one time in four.
    std::uniform_int_distribution<int> roll(1, GestureRandomiserChance - 1);
    return roll(random_) == 1;
}

void AIBehaviorBase::SetDestination(engine::NavMeshAgent& agent) {
    if (!services_.movement)
        return;
    if (const auto waypoint = services_.movement->GenerateWaypoint(agent))
        destination_ = *waypoint;
}

core::AgentSettings AIBehaviorBase::GetAgentSettings(const engine::NavMeshAgent& agent) const {
    const core::IPrefabConfiguration* config = ConfigOf(agent);
    if (config != nullptr && config->HasConfiguration(core::Config::AgentSettings)) {
        // The key can be present while the record comes back null; that case also ends in the
        // fallback below.
        if (const auto* settings =
                config->GetConfigurationRecord<core::AgentSettings>(core::Config::AgentSettings))
            return *settings;
    }
    core::AgentSettings fallback;
    fallback.RunSpeed = 1.0f;
    fallback.WalkSpeed = 1.0f;
    fallback.AlertRadius = 7.0f;
    fallback.DefaultAttackRange = 5.0f;
    return fallback;
}

// Null without a configuration provider, and callers also treat a null result as an agent without
// configuration.
const core::IPrefabConfiguration* AIBehaviorBase::ConfigOf(const engine::NavMeshAgent& agent) const {
    return services_.configProvider ? services_.configProvider->GetConfigFor(&agent.Owner()) : nullptr;
}

void AIBehaviorBase::ModifySpeed(engine::NavMeshAgent& agent, core::BehaviouralState state,
                                 const core::AgentSettings& settings) const {
    // Walking pace is the starting point, and states without a case below, such as Unsuspecting,
    // keep it.
    float speed = settings.WalkSpeed;
    float animationSpeed = settings.AnimationWalkSpeed;
    float direction = 1.0f;
    switch (state) {
        case core::BehaviouralState::Alert:
            speed = settings.RunSpeed;
            animationSpeed = settings.AnimationRunSpeed;
            break;
        case core::BehaviouralState::Attacking:
            // Attacking zeroes Direction as well, whereas Idle leaves it at 1.
            speed = animationSpeed = direction = 0.0f;
            break;
        case core::BehaviouralState::Idle:
            speed = animationSpeed = 0.0f;
            break;
        default:
            break;
    }
    agent.speed = speed;
    if (auto* animator = agent.Owner().GetComponent<engine::Animator>()) {
        animator->SetFloat("AnimationSpeed", animationSpeed);
        animator->SetFloat("Direction", direction);
    }
}

// Turns by a capped angle per call, so it has to be called each tick to finish a turn. With
// TurnSpeed 20 and a frame of 0.02 s the step is 20 x 0.02 / 10 = 0.04 radians, about 2.3 degrees.
void AIBehaviorBase::RotateTowards(engine::NavMeshAgent& agent, const glm::vec3& targetPos,
                                   const core::AgentSettings& settings) const {
    engine::Transform& transform = agent.GetTransform();
    const glm::vec3 wanted = targetPos - transform.Position();
    const glm::vec3 forward = transform.Forward();
    // A target at the agent's own position gives no direction, and normalising a zero vector would
    // yield NaN.
    if (glm::length(wanted) < 1e-5f)
        return;
    const glm::vec3 from = glm::normalize(forward);
    const glm::vec3 to = glm::normalize(wanted);
    // Rounding can push the dot product of two unit vectors slightly past 1, where acos returns
    // NaN; the clamp prevents that.
    const float angle = std::acos(glm::clamp(glm::dot(from, to), -1.0f, 1.0f));
    const float step = settings.TurnSpeed * agent.GetWorld().GetClock().DeltaTime() / 10.0f;
    // When the remaining angle fits within one step the agent snaps to the target direction, so it
    // doesn't swing past it.
    glm::vec3 turned = to;
    if (angle > step) {
        glm::vec3 axis = glm::cross(from, to);
        // For a target directly behind, the cross product vanishes and gives no axis, so the turn
        // goes about the agent's up vector.
        if (glm::length(axis) < 1e-6f)
            axis = transform.Up();
        turned = glm::rotate(from, step, glm::normalize(axis));
    }
    transform.SetRotation(glm::quatLookAtLH(glm::normalize(turned), glm::vec3(0, 1, 0)));
}

void AIBehaviorBase::ChangeIfCapable(core::BehaviouralState state, const engine::NavMeshAgent& agent) {
    if (!HasCallback())
        return;
    const core::IPrefabConfiguration* config = ConfigOf(agent);
    if (config == nullptr || !config->HasConfiguration(core::Config::AnimationGestureSettings))
        return;
    const auto* gestures = config->GetConfigurationRecord<core::AnimationGestureSettings>(
        core::Config::AnimationGestureSettings);
    // AnimationOverride is looked up by the state's name, so a state without an entry under
    // exactly that name is never requested from here.
    if (gestures == nullptr ||
        !gestures->AnimationOverride.contains(std::string(core::BehaviouralStateName(state))))
        return;
    onBehaviouralChange_(state, false);
}

// Each entry of the movement settings maps a base clip to the replacement fetched from the
// repository. No configuration, repository or record means the animator's clips stay as they are.
void AIBehaviorBase::OverrideAnimationClips(engine::NavMeshAgent& agent) const {
    const core::IPrefabConfiguration* config = ConfigOf(agent);
    if (config == nullptr || !services_.clipRepository ||
        !config->HasConfiguration(core::Config::MovementSettings))
        return;
    const auto* movement =
        config->GetConfigurationRecord<core::MovementSettings>(core::Config::MovementSettings);
    if (movement == nullptr)
        return;
    for (const auto& [base, replacement] : movement->AnimationOverride)
        core::CommonGameObjectExtensions::ChangeAnimationClip(
            agent.Owner(), base, services_.clipRepository->GetAnimationClip(replacement));
}

// Unlike ChangeIfCapable, this makes no check of the gesture configuration.
void AIBehaviorBase::Request(core::BehaviouralState state) {
    if (onBehaviouralChange_)
        onBehaviouralChange_(state, false);
}

glm::vec3 AIBehaviorBase::Target(engine::NavMeshAgent& agent) const {
    return services_.detection ? services_.detection->CheckForObjects(agent, *this) : glm::vec3(0.0f);
}

// Reads the first slot, whichever slot is active. A missing inventory, an empty slot list, a null
// slot, a slot without an item and an item without a Range all lead to the default.
float AIBehaviorBase::AttackRange(const engine::NavMeshAgent& agent,
                                  const core::AgentSettings& settings) const {
    const auto* inventory = agent.Owner().GetComponent<core::IInventory>();
    if (inventory != nullptr && !inventory->InventorySlots().empty()) {
        const auto& first = inventory->InventorySlots().front();
        const auto item = first ? first->Item() : nullptr;
        const core::IPrefabConfiguration* config = item ? item->ItemConfiguration() : nullptr;
        if (config != nullptr && config->HasConfiguration(core::Config::Range))
            return config->GetConfigurationValue<float>(core::Config::Range);
    }
    return settings.DefaultAttackRange;
}

glm::vec3 AIBehaviorBase::StandFacingTarget(engine::NavMeshAgent& agent,
                                            const core::AgentSettings& settings) {
    UpdatePosition(agent);
    UnweildInventoryItem(agent.Owner());
    SetActiveTarget(agent.Owner(), false);
    // Dropping the destination makes the next Wander pick a fresh waypoint instead of resuming the
    // old one.
    destination_ = glm::vec3(0.0f);
    ModifySpeed(agent, core::BehaviouralState::Idle, settings);
    const glm::vec3 target = Target(agent);
    if (!IsZero(target))
        RotateTowards(agent, target, settings);
    return target;
}

// Between waypoints this does nothing, so the agent's pace and stop flag are written only when a
// new leg starts. Releasing the agent and restoring walking speed undoes an earlier stop or the
// idle pace of StandFacingTarget. If no waypoint is found, destination_ may stay zero, and the
// next call tries again.
void AIBehaviorBase::Wander(engine::NavMeshAgent& agent, const core::AgentSettings& settings) {
    if (IsZero(destination_) || agent.RemainingDistance() <= agent.stoppingDistance) {
        SetDestination(agent);
        SetStopped(agent, false);
        ModifySpeed(agent, core::BehaviouralState::Unsuspecting, settings);
    }
}

// Both handles share the one owner pointer, so a change of character must clear both; clearing
// just the requested one would let the other return a part of the previous character. partsOf_ is
// compared by address and never dereferenced. A component that wasn't found leaves the handle
// empty, so the search runs again on the next call.
template <class T>
T* AIBehaviorBase::Kept(engine::Handle<T>& handle, engine::GameObject& character) {
    if (partsOf_ != &character) {
        inventory_.Reset();
        damageable_.Reset();
        partsOf_ = &character;
    }
    if (T* kept = handle.Get())
        return kept;
    handle = character.GetComponent<T>();
    return handle.Get();
}

core::IInventory* AIBehaviorBase::InventoryOf(engine::GameObject& character) {
    return Kept(inventory_, character);
}

core::IDamageable* AIBehaviorBase::DamageableOf(engine::GameObject& character) {
    return Kept(damageable_, character);
}

void AIBehaviorBase::UnweildInventoryItem(engine::GameObject& character) {
    if (auto* inventory = InventoryOf(character))
        inventory->ActiveSlotChange(nullptr);
}

void AIBehaviorBase::SetActiveTarget(engine::GameObject& character, bool active) {
    if (auto* damageable = DamageableOf(character))
        damageable->SetIsActiveTarget(active);
}

void AIBehaviorBase::SetStopped(engine::NavMeshAgent& agent, bool stopped) {
    agent.isStopped = stopped;
}

void AIBehaviorBase::UpdatePosition(engine::NavMeshAgent& agent) {
    agent.updatePosition = true;
}

// Compares the squared length, which avoids a square root: 1e-10 corresponds to a length of 1e-5,
// so a vector of length 0.000001 counts as zero and one of 0.001 doesn't.
bool AIBehaviorBase::IsZero(const glm::vec3& v) {
    return glm::dot(v, v) < 1e-10f;
}

}  // namespace tarnwell::actors
