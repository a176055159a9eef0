#pragma once
// The player's move driver: the joystick vector (horizontal, vertical, 0) moves the character
// controller in world axes (vertical input drives world +z) at the configured full Speed for any
// deflection, and turns the character towards the motion with a critically damped turn of
// 0.1 s along the shorter arc. The animator hears "Direction" (1 while moving) and
// "AnimationSpeed" (the larger axis deflection), and plays the clip overrides of the
// character's MovementSettings. Without an animator the character neither moves nor turns.

#include "core/assets/AnimationLookups.h"
#include "core/config/IPrefabConfiguration.h"
#include "core/config/IPrefabConfigurationProvider.h"
#include "core/contracts/actors/IMoveDriver.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/Handle.h"

#include <memory>

namespace tarnwell::actors {

class PlayerMoveDriver final : public core::IMoveDriver {
public:
    static constexpr float kTurnSmoothTime = 0.1f;

    /// Reads Speed and TurnSpeed of `config`; throws the configuration error when either is
    /// missing or not a number.
    PlayerMoveDriver(engine::Handle<engine::CharacterController> characterController,
                     const core::IPrefabConfiguration& config,
                     std::shared_ptr<core::IPrefabConfigurationProvider> configProvider,
                     std::shared_ptr<core::IAddressedAnimationClipRepository> animationClipRepository);

    void Move(const glm::vec3& destination, engine::GameObject& movable, engine::Animator* animator) override;
    /// True when the last destination had a non-zero x or y.
    [[nodiscard]] bool IsMoving() const override;

    [[nodiscard]] float Speed() const { return speed_; }
    [[nodiscard]] float TurnSpeed() const { return turnSpeed_; }

    /// Swaps the clips named in the actor's MovementSettings.AnimationOverride for their
    /// replacements. Only pairs not already in place are swapped, so calling it every frame
    /// keeps the overrides without rebuilding the override set.
    static void OverrideAnimationClips(
        engine::GameObject& actor, const core::IPrefabConfigurationProvider& configProvider,
        const core::IAddressedAnimationClipRepository& animationClipRepository);

private:
    /// Turns and moves the character by this frame's share of `direction` (unit, world).
    void Steer(engine::GameObject& movable, const glm::vec3& direction);

    engine::Handle<engine::CharacterController> characterController_;
    std::shared_ptr<core::IPrefabConfigurationProvider> configProvider_;
    std::shared_ptr<core::IAddressedAnimationClipRepository> animationClipRepository_;
    float speed_ = 0.0f;
    float turnSpeed_ = 0.0f;
    glm::vec3 velocity_{0.0f};
    float turnSmoothVelocity_ = 0.0f;
};

/// Moves the angle `current` (degrees) towards `target` along the shorter arc, as a critically
/// damped spring with the given smoothing time; `velocity` carries the spring's state between
/// calls.
[[nodiscard]] float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                                    float deltaTime);

}  // namespace tarnwell::actors
