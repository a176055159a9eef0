/*
 * Turns the stick vector into one frame of turning and walking. Move keeps the vector for
 * IsMoving, refreshes the clip overrides and hands a unit direction to Steer, which reads the yaw
 * back from the transform, damps it towards that direction and pushes the character controller.
 * The turn's speed stays in turnSmoothVelocity_ between frames, so a driver shared by two
 * characters would mix their turns. Yaw is in degrees, 0 facing +z and 90 facing +x.
 */
#include "actors/PlayerMoveDriver.h"

#include "core/assets/CommonGameObjectExtensions.h"
#include "core/settings/MovementSettings.h"
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace tarnwell::actors {

namespace {

constexpr float kRadiansToDegrees = 57.29578f;
constexpr float kMinimumDirection = 0.1f;
/// Shorter vectors count as none: as the zero vector for moving, without a direction.
constexpr float kZero = 1e-5f;

/// The unit vector along `v`, or zero for a vector too short to point anywhere.
glm::vec3 Normalised(const glm::vec3& v) {
    const float length = glm::length(v);
    return length > kZero ? v / length : glm::vec3(0.0f);
}

/// The signed difference target - current, wrapped to -180..180.
float DeltaAngle(float current, float target) {
    // fmod keeps the sign of the difference and a size below 360, so one correction is enough.
    // From 170 to -170 the difference is -340, which becomes 20: the short way across the seam.
    float delta = std::fmod(target - current, 360.0f);
    if (delta > 180.0f)
        delta -= 360.0f;
    if (delta < -180.0f)
        delta += 360.0f;
    return delta;
}

float Yaw(const engine::Transform& transform) {
    const glm::vec3 forward = transform.Forward();
    return std::atan2(forward.x, forward.z) * kRadiansToDegrees;
}

/// The clip that plays in place of the base clip named `name`, and that base clip; both null
/// when the controller has no such clip.
std::pair<std::shared_ptr<const core::AnimationClip>, std::shared_ptr<const core::AnimationClip>> Playing(
    const engine::RuntimeAnimatorController& controller, std::string_view name) {
    for (const auto& clip : controller.Definition().Clips()) {
        if (clip != nullptr && clip->Name == name)
            return {controller.Resolve(clip), clip};
    }
    return {nullptr, nullptr};
}

}  // namespace

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    // Restates the target next to current so that the spring takes the short way: from 170 to -170
    // the target becomes 190. The result may therefore leave -180..180.
    target = current + DeltaAngle(current, target);
    // Keeps omega finite when the smoothing time is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x). With a smoothing time of 0.1 and a step of 0.02, omega is 20, x is 0.4
    // and decay about 0.67.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    // Needs the velocity of the previous call, so it has to precede the update below. Starting at
    // rest from 0 towards 90 with those numbers, change is -90, temp -36, the new velocity about
    // 483 and the output about 5.5.
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never past the target: the spring is critically damped, rounding must not overshoot.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = deltaTime > 0.0f ? (output - target) / deltaTime : 0.0f;
    }
    return output;
}

PlayerMoveDriver::PlayerMoveDriver(
    engine::Handle<engine::CharacterController> characterController, const core::IPrefabConfiguration& config,
    std::shared_ptr<core::IPrefabConfigurationProvider> configProvider,
    std::shared_ptr<core::IAddressedAnimationClipRepository> animationClipRepository)
    : characterController_(std::move(characterController)),
      configProvider_(std::move(configProvider)),
      animationClipRepository_(std::move(animationClipRepository)),
      speed_(config.GetConfigurationValue<float>(core::Config::Speed)),
      turnSpeed_(config.GetConfigurationValue<float>(core::Config::TurnSpeed)) {}

bool PlayerMoveDriver::IsMoving() const {
    return velocity_.x != 0.0f || velocity_.y != 0.0f;
}

void PlayerMoveDriver::Move(const glm::vec3& destination, engine::GameObject& movable,
                            engine::Animator* animator) {
    // Returns before the vector is stored, so IsMoving keeps its previous answer.
    if (animator == nullptr)
        return;
    animator->SetFloat("Direction", 0.0f);
    if (configProvider_ != nullptr && animationClipRepository_ != nullptr)
        OverrideAnimationClips(movable, *configProvider_, *animationClipRepository_);
    velocity_ = destination;
    // Normalised first: any deflection that turns the character walks it at full speed; the
    // minimum below only rules out a vector too short to give a direction at all.
    const glm::vec3 direction = Normalised(glm::vec3(destination.x, 0.0f, destination.y));
    // The stick's y becomes world z. A stick of (0.3, 0.4) gives the direction (0.6, 0, 0.8) and
    // full walking speed, while AnimationSpeed is 0.4.
    if (glm::dot(velocity_, velocity_) > kZero * kZero && glm::length(direction) >= kMinimumDirection) {
        Steer(movable, direction);
        animator->SetFloat("Direction", 1.0f);
    } else {
        animator->SetFloat("Direction", 0.0f);
    }
    animator->SetFloat("AnimationSpeed", std::max(std::abs(destination.x), std::abs(destination.y)));
}

void PlayerMoveDriver::Steer(engine::GameObject& movable, const glm::vec3& direction) {
    const float deltaTime = movable.GetWorld().GetClock().DeltaTime();
    engine::Transform& transform = movable.GetTransform();
    const float targetAngle = std::atan2(direction.x, direction.z) * kRadiansToDegrees;
    const float angle =
        SmoothDampAngle(Yaw(transform), targetAngle, turnSmoothVelocity_, kTurnSmoothTime, deltaTime);
    // Rebuilds the rotation from yaw alone, which drops any pitch and roll. An angle past 180 does
    // no harm, since the next frame reads the yaw afresh.
    transform.SetRotation(glm::angleAxis(glm::radians(angle), glm::vec3(0, 1, 0)));
    // Walks along the stick's direction, not the facing, so the character can move sideways while
    // still turning. Without a controller it turns on the spot.
    if (engine::CharacterController* controller = characterController_.Get())
        controller->Move(direction * speed_ * deltaTime);
}

void PlayerMoveDriver::OverrideAnimationClips(
    engine::GameObject& actor, const core::IPrefabConfigurationProvider& configProvider,
    const core::IAddressedAnimationClipRepository& animationClipRepository) {
    const core::IPrefabConfiguration* config = configProvider.GetConfigFor(&actor);
    if (config == nullptr || !config->HasConfiguration(core::Config::MovementSettings))
        return;
    const auto* settings =
        config->GetConfigurationRecord<core::MovementSettings>(core::Config::MovementSettings);
    const auto* animator = actor.GetComponent<engine::Animator>();
    if (settings == nullptr || animator == nullptr || animator->Controller() == nullptr)
        return;
    for (const auto& [toReplace, replacement] : settings->AnimationOverride) {
        auto clip = animationClipRepository.GetAnimationClip(replacement);
        auto [playing, base] = Playing(*animator->Controller(), toReplace);
        // The wanted clip is the replacement or, when the repository has none, the base itself.
        // Pairs where it already plays are skipped, as are names the controller lacks.
        if (base == nullptr || playing == (clip != nullptr ? clip : base))
            continue;
        core::CommonGameObjectExtensions::ChangeAnimationClip(actor, toReplace, std::move(clip));
    }
}

}  // namespace tarnwell::actors
