#pragma once
// How an achievement is laid out in its file: one PlayerAchievement record of
// Tarnwell.Framework.Common. Its test is a function and is stored as an empty placeholder: a file
// never makes anything that runs.

#include "core/saves/PlayerAchievement.h"
#include "engine/io/NrbfRecord.h"
#include "engine/io/SaveStorage.h"

#include <string_view>

namespace tarnwell::progress {

inline constexpr std::string_view kAchievementsFolder = "achievements";
inline constexpr std::string_view kAchievementExtension = "achievement";

[[nodiscard]] const engine::NrbfRecord<core::PlayerAchievement>& PlayerAchievementRecord();

}  // namespace tarnwell::progress
