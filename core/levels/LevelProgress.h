#pragma once
// What the game remembers of one level between runs. Members are in save order.
//
// The two dates are kept as text in the round-trip form of DateTime
// ("2026-12-26T06:30:00.0000000Z"), the same on every device and locale; use the two helpers
// below to write and read them.

#include "core/levels/IObjective.h"
#include "core/saves/DateTime.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace tarnwell::core {

struct LevelProgress {
    /// Date of the last completion; empty: never completed.
    std::string lastCompletedOn;
    /// Points of the last run.
    std::int32_t points = 0;
    std::int32_t levelAttempts = 0;
    /// The most stars ever earned, 0 to 4.
    std::int32_t starsAwarded = 0;
    /// "mm:ss", each part at least two digits.
    std::string bestCompletionTime = "00:00";
    std::string lastAttemptedOn;
    /// The saved state of the level's wave or composite objective, shared with that objective
    /// while the level runs.
    std::shared_ptr<IObjective> Objective;
    /// Interactive objective states by the objective's identifier; unset until the first is stored.
    std::optional<std::map<std::string, std::shared_ptr<IObjective>>> Objectives;
    /// The level's name.
    std::string Name;

    [[nodiscard]] bool IsCompleted() const { return !lastCompletedOn.empty(); }

    /// The text form of a date kept by this record.
    [[nodiscard]] static std::string DateText(DateTime date) { return date.ToRoundTripText(); }
    /// A date kept by this record; nullopt when empty or not in the round-trip form.
    [[nodiscard]] static std::optional<DateTime> ParseDate(std::string_view text) {
        return DateTime::ParseRoundTripText(text);
    }
};

}  // namespace tarnwell::core
