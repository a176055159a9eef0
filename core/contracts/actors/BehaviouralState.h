#pragma once
// The states of a character's AI; the gesture maps of the content are keyed by their names.

#include <array>
#include <cstdint>
#include <string_view>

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

inline constexpr int kBehaviouralStateCount = 16;

/// The name as declared: the key of the state's gesture clips and lines.
[[nodiscard]] constexpr std::string_view BehaviouralStateName(BehaviouralState state) {
    constexpr std::array<std::string_view, kBehaviouralStateCount> names{
        "Alert",        "Unsuspecting", "Raging",        "MildlyInjured", "SeriouslyInjured", "Dieing",
        "Attacking",    "Happy",        "Dissapointed",  "Oblivious",     "Victorious",       "Idle",
        "TakingDamage", "IdleNeutral",  "IdleReceptive", "ByStanding"};
    const auto index = static_cast<int>(state);
    return index >= 0 && index < kBehaviouralStateCount ? names[static_cast<std::size_t>(index)]
                                                        : std::string_view{};
}

}  // namespace tarnwell::core
