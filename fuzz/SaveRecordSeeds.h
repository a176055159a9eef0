/*
 * Fills one value for each of five record types, encodes it and puts a reader number in front. The
 * numbers must match the switch in SaveRecordsFuzz.cpp, which takes the first byte modulo 5 and
 * gives the rest to the chosen reader. If the cases there are reordered, the numbers here must
 * follow, or seeds reach the wrong reader.
 */
#pragma once
// Files the writer makes for SaveRecordsFuzz: each record the game writes, behind the byte that
// makes the fuzzer pick its reader.

#include "progress/GameEventsRecord.h"
#include "progress/PlayerAchievementRecord.h"
#include "progress/PlayerStatisticsRecord.h"
#include "progress/SavedRecords.h"

#include <string>
#include <utility>
#include <vector>

namespace fuzz {

inline std::vector<std::pair<std::string, std::vector<std::uint8_t>>> SaveRecordSeeds() {
    using namespace tarnwell::progress;
    using namespace tarnwell::core;
    // The bytes come by value, so the insert changes the lambda's own copy. A record of 200 bytes
    // becomes 201, of which the fuzzer decodes the last 200.
    const auto behind = [](std::uint8_t reader, std::vector<std::uint8_t> bytes) {
        bytes.insert(bytes.begin(), reader);
        return bytes;
    };
    PlayerStatistics statistics;
    statistics.Points = 1300;
    statistics.WeaponStats.push_back(std::make_shared<WeaponStatistic>(WeaponStatistic{
        .PrefabName = "Rifle.weapon", .Kills = 3, .Shots = 40, .Hits = 12, .DamageDealt = 900}));
    PlayerAchievement achievement;
    achievement.Name = "First";
    achievement.Group = "Kills";
    achievement.Rank = 1;
    achievement.Description = "The first kill";
    const engine::Guid id = engine::Guid::Parse("6f1c2a3b-4d5e-4f60-8a7b-9c0d1e2f3a4b").value();
    // The current time goes into the reward and the chest, so these two seeds can differ from one
    // run to the next.
    const Reward reward(id, "3.gems", DateTime::UtcNow(), RewardType::AdRewarded);
    const Chest chest(id, "RandomMoneyLow.chest", DateTime::UtcNow(), 3600);
    GameEvents events;
    events.UIElementVerbEffect.emplace()["Store"] = 2;
    events.UIElementVerbHighlight.emplace()["Play"] = 1;
    return {
        {"statistics", behind(0, PlayerStatisticsRecord().Write(statistics))},
        {"achievement", behind(1, PlayerAchievementRecord().Write(achievement))},
        {"reward", behind(2, RewardRecord().Write(StoredReward::Of(reward)))},
        {"chest", behind(3, ChestRecord().Write(StoredChest::Of(chest)))},
        {"badges", behind(4, GameEventsRecord().Write(StoredGameEvents::Of(events)))},
    };
}

}  // namespace fuzz
