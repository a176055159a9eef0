#pragma once
// How the statistics are laid out in "statistics/player.statistics": one PlayerStatistics record
// of Tarnwell.Framework.Common holding its WeaponStatistic records.

#include "core/saves/PlayerStatistics.h"
#include "engine/io/NrbfRecord.h"
#include "engine/io/SaveStorage.h"

namespace tarnwell::progress {

[[nodiscard]] engine::SaveFile PlayerStatisticsFile();
[[nodiscard]] const engine::NrbfRecord<core::PlayerStatistics>& PlayerStatisticsRecord();

}  // namespace tarnwell::progress
