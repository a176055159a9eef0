#pragma once
// How a chest and a pending reward are laid out in their save files: one record of
// Tarnwell.Framework.Common each, members in stored order.

#include "core/saves/Chest.h"
#include "core/saves/Reward.h"
#include "engine/io/DateTime.h"
#include "engine/io/Guid.h"
#include "engine/io/NrbfRecord.h"

#include <cstdint>
#include <string>

namespace tarnwell::progress {

struct StoredChest {
    engine::Guid guid;
    std::string chestPrefabName;
    engine::DateTime startTime;
    std::int32_t durationInSeconds = 0;
    std::int32_t multiplier = 0;

    [[nodiscard]] static StoredChest Of(const core::Chest& chest);
    [[nodiscard]] core::Chest Restored() const;
};

struct StoredReward {
    engine::Guid guid;
    std::string prefabName;
    engine::DateTime redeemTime;
    core::RewardType rewardType = core::RewardType::Instant;
    std::int32_t multiplier = 0;

    [[nodiscard]] static StoredReward Of(const core::Reward& reward);
    [[nodiscard]] core::Reward Restored() const;
};

[[nodiscard]] const engine::NrbfRecord<StoredChest>& ChestRecord();
[[nodiscard]] const engine::NrbfRecord<StoredReward>& RewardRecord();

}  // namespace tarnwell::progress
