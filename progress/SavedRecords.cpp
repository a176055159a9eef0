/*
 * Converts chests and rewards to plain structs for storage and back, and describes how those
 * structs are encoded. Saving runs through Of() and then the record description; loading decodes a
 * struct, from which Restored() rebuilds the object. A new stored field therefore needs a place in
 * the struct, in both conversions and in the record.
 */
#include "progress/SavedRecords.h"

#include "engine/io/NrbfCodecs.h"

namespace tarnwell::progress {
namespace {

constexpr const char* kLibrary = "Tarnwell.Framework.Common";

// Keeps the tick count unchanged and labels it Utc without converting between time zones.
// Restored() takes back only the ticks, so the kind read from a file has no effect there.
engine::DateTime Stored(core::DateTime date) {
    return {date.Ticks(), engine::DateTimeKind::Utc};
}

}  // namespace

StoredChest StoredChest::Of(const core::Chest& chest) {
    // Filled by position, so the order must follow the struct's fields. Swapping the duration and
    // the multiplier would still compile, as both are 32-bit integers.
    return {chest.Guid(), chest.ChestPrefabName(), Stored(chest.StartTime()), chest.DurationInSeconds(),
            chest.Multiplier()};
}

core::Chest StoredChest::Restored() const {
    core::Chest chest(guid, chestPrefabName, core::DateTime(startTime.Ticks), durationInSeconds);
    // The constructor call above does not take the multiplier, so without this step the stored
    // value would be lost.
    chest.SetMultiplier(multiplier);
    return chest;
}

StoredReward StoredReward::Of(const core::Reward& reward) {
    return {reward.Guid(), reward.PrefabName(), Stored(reward.RedeemTime()), reward.RewardType(),
            reward.Multiplier()};
}

core::Reward StoredReward::Restored() const {
    core::Reward reward(guid, prefabName, core::DateTime(redeemTime.Ticks), rewardType);
    reward.SetMultiplier(multiplier);
    return reward;
}

const engine::NrbfRecord<StoredChest>& ChestRecord() {
    using namespace engine;
    using R = StoredChest;
    static const NrbfRecord<R> record("Tarnwell.Framework.Common.Chest", kLibrary, [](auto& r) {
        r.Member("Guid", &R::guid, NrbfGuid{})
            .Member("ChestPrefabName", &R::chestPrefabName, NrbfText{})
            .Member("StartTime", &R::startTime, NrbfDateTime{})
            .Member("DurationInSeconds", &R::durationInSeconds, NrbfInt32{})
            .Member("Multiplier", &R::multiplier, NrbfInt32{});
    });
    return record;
}

const engine::NrbfRecord<StoredReward>& RewardRecord() {
    using namespace engine;
    using R = StoredReward;
    static const NrbfRecord<R> record("Tarnwell.Framework.Common.Reward", kLibrary, [](auto& r) {
        r.Member("Guid", &R::guid, NrbfGuid{})
            .Member("PrefabName", &R::prefabName, NrbfText{})
            .Member("RedeemTime", &R::redeemTime, NrbfDateTime{})
            .Member("RewardType", &R::rewardType, NrbfEnum<core::RewardType>{core::RewardType::AdRewarded})
            .Member("Multiplier", &R::multiplier, NrbfInt32{});
    });
    return record;
}

}  // namespace tarnwell::progress
