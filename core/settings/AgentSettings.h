/*
 * Groups the movement speeds, distances and reaction values of one character as plain data.
 * Everything starts at zero, so a field left unfilled reads as 0 and not as a usable default.
 */
#pragma once
// Navigation agent and AI tuning of a non-player character.

#include <cstdint>

namespace tarnwell::core {

struct AgentSettings {
    float Speed = 0.0f;
    float TurnSpeed = 0.0f;
    float AngularSpeed = 0.0f;
    float SpeedAcceleration = 0.0f;
    float StoppingDistance = 0.0f;
    std::int32_t AgentTypeID = 0;
    float RunSpeed = 0.0f;
    float WalkSpeed = 0.0f;
    float AlertRadius = 0.0f;
    float RageRadius = 0.0f;
    float DefaultAttackRange = 0.0f;
    float InjuryRetreatThreshold = 0.0f;
    // Separate from RunSpeed, as AnimationWalkSpeed is from WalkSpeed; nothing here keeps the
    // pairs in step.
    float AnimationRunSpeed = 0.0f;
    float AnimationWalkSpeed = 0.0f;
    float AgentRadius = 0.0f;
    /// Seconds.
    float ReactionTime = 0.0f;
    float BaseOffset = 0.0f;
    float InteractionRadius = 0.0f;
    float NeutralInteractionRadius = 0.0f;
};

}  // namespace tarnwell::core
