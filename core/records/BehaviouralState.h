#pragma once
// The states of a character's AI; the gesture maps of the content are keyed by their names.

#include <cstdint>

namespace tarnwell::core {

enum class BehaviouralState : std::int32_t {
    Alert = 0,
    Unsuspecting = 1,
    Raging = 2,
    MildlyInjured = 3,
    SeriouslyInjured = 4,
    Dieing = 5,
    Attacking = 6,
    Happy = 7,
    Dissapointed = 8,
    Oblivious = 9,
    Victorious = 10,
    Idle = 11,
    TakingDamage = 12,
    IdleNeutral = 13,
    IdleReceptive = 14,
    ByStanding = 15,
};

}  // namespace tarnwell::core
