/*
 * Adds weapon results to a player's statistics and lets an achievement judge the totals. Entries
 * are shared pointers matched by weapon name: the first one for a name is stored itself, and later
 * ones are summed into it. An achievement only asks its delegate, so it needs one before it can
 * succeed.
 */
#include "core/saves/PlayerAchievement.h"
#include "core/saves/PlayerStatistics.h"

#include <gtest/gtest.h>

namespace tarnwell::core {
namespace {

std::shared_ptr<WeaponStatistic> Stat(const char* name, int kills, int shots, int hits, int damage) {
    auto stat = std::make_shared<WeaponStatistic>();
    stat->PrefabName = name;
    stat->Kills = kills;
    stat->Shots = shots;
    stat->Hits = hits;
    stat->DamageDealt = damage;
    return stat;
}

TEST(PlayerStatisticsTest, AppendOfNothingChangesNothing) {
    PlayerStatistics stats;
    stats.Points = 7;
    stats.Append({});
    EXPECT_TRUE(stats.WeaponStats.empty());
    EXPECT_EQ(stats.Points, 7);
}

TEST(PlayerStatisticsTest, AppendKeepsNewEntriesAndMergesKnownOnes) {
    PlayerStatistics stats;
    const auto pistol = Stat("Pistol.weapon", 1, 10, 4, 40);
    stats.Append({pistol});
    ASSERT_EQ(stats.WeaponStats.size(), 1u);
    EXPECT_EQ(stats.WeaponStats[0], pistol) << "a new weapon's entry is kept, not copied";

    // Two entries of one new weapon in a single call: the first is added, the second merged into it.
    stats.Append({Stat("Rifle.weapon", 2, 20, 5, 50), Stat("Rifle.weapon", 3, 30, 6, 60),
                  Stat("Pistol.weapon", 1, 1, 1, 5)});
    // The rifle sums are 2 + 3 kills, 20 + 30 shots, 5 + 6 hits and 50 + 60 damage. The pistol
    // merges into the entry from the first call, so the list grows by one, not three.
    ASSERT_EQ(stats.WeaponStats.size(), 2u);
    const WeaponStatistic& rifle = *stats.WeaponStats[1];
    EXPECT_EQ(rifle.PrefabName, "Rifle.weapon");
    EXPECT_EQ(rifle.Kills, 5);
    EXPECT_EQ(rifle.Shots, 50);
    EXPECT_EQ(rifle.Hits, 11);
    EXPECT_EQ(rifle.DamageDealt, 110);
    // Read through the test's own pointer: the merge writes into the caller's object, here 1 + 1
    // kills and 40 + 5 damage.
    EXPECT_EQ(pistol->Kills, 2);
    EXPECT_EQ(pistol->DamageDealt, 45);
    EXPECT_EQ(stats.Points, 40 + 50 + 60 + 5) << "points grow by damage dealt only";
}

TEST(PlayerStatisticsTest, NamesMatchExactly) {
    PlayerStatistics stats;
    // The names differ only in the case of their first letter, which is enough to keep them apart.
    stats.Append({Stat("Pistol.weapon", 1, 1, 1, 1), Stat("pistol.weapon", 1, 1, 1, 1)});
    EXPECT_EQ(stats.WeaponStats.size(), 2u);
}

TEST(PlayerAchievementTest, IsAchievedAsksItsTest) {
    PlayerAchievement achievement;
    PlayerStatistics stats;
    EXPECT_FALSE(achievement.IsAchieved(stats)) << "a stored achievement has no test";
    achievement.AchievementDelegate = [](const PlayerStatistics& s) { return s.Points >= 100; };
    EXPECT_FALSE(achievement.IsAchieved(stats));
    // The delegate compares with >=, so exactly 100 points already count.
    stats.Points = 100;
    EXPECT_TRUE(achievement.IsAchieved(stats));
}

}  // namespace
}  // namespace tarnwell::core
