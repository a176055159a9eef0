#pragma once
// How a level's progress is laid out in "<level>.levelprogress": one LevelProgress record of
// Tarnwell.Framework.Common with its saved objective states nested in it.

#include "core/levels/LevelProgress.h"
#include "engine/log/Result.h"

#include <cstdint>
#include <span>
#include <vector>

namespace tarnwell::progress {

/// Unwritable when the record holds what the reader would refuse (an objective state of a type
/// the file cannot name, a key twice).
[[nodiscard]] engine::Result<std::vector<std::uint8_t>> EncodeLevelProgress(
    const core::LevelProgress& progress);
/// Unreadable unless the bytes are one LevelProgress graph of this layout.
[[nodiscard]] engine::Result<core::LevelProgress> DecodeLevelProgress(std::span<const std::uint8_t> bytes);

}  // namespace tarnwell::progress
