// The wave generator's mixes, boss wave and failure.

#include "core/levels/WaveObjectiveSettingsFactory.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tarnwell::core {
namespace {

// Pins down which names the generator puts in each wave, the wave it adds for a boss, and its
// error for too few names. Joining a wave's names into one string lets a single comparison cover
// order, repeats and count. The names are single letters, so BABA reads as four enemies.
std::string Mix(const EnemyWaveSettings& wave) {
    std::string mix;
    for (const std::string& enemy : wave.Enemies) mix += enemy;
    return mix;
}

// With two names and multiplier 1, even waves hold one A, waves 1, 3 and 9 one BA, and waves 5, 7
// and 11 four. Four names add a C to waves 5 and 10, while D stays out of all twelve. Multiplier 0
// keeps twelve waves but empties them.
TEST(WaveObjectiveSettingsFactoryTest, WavesMixTheNamesByTheirPosition) {
    const WaveObjectiveSettingsFactory factory;
    const struct {
        std::vector<std::string> names;
        std::string boss;
        std::int32_t multiplier;
        std::vector<std::string> mixes;  // the regular waves of 12
    } cases[] = {
        {{"A", "B"},
         "",
         1,
         {"BA", "A", "BA", "A", "BABABABA", "A", "BABABABA", "A", "BA", "A", "BABABABA", "A"}},
        {{"A", "B", "C", "D"},
         "",
         1,
         {"BA", "A", "BA", "A", "BABABABAC", "A", "BABABABA", "A", "BA", "AC", "BABABABA", "A"}},
        {{"A", "B"},
         "",
         2,
         {"BABA", "AA", "BABA", "AA", "BABABABABABABABA", "AA", "BABABABABABABABA", "AA", "BABA", "AA",
          "BABABABABABABABA", "AA"}},
        {{"A", "B"}, "", 0, {"", "", "", "", "", "", "", "", "", "", "", ""}},
    };
    for (const auto& c : cases) {
        const auto settings = factory.GenerateObjectiveSettings(c.names, c.boss, 12, c.multiplier);
        // Stops the test on a wrong count, since the loop below indexes Waves by the expected
        // length.
        ASSERT_EQ(settings->Waves.size(), c.mixes.size());
        for (std::size_t i = 0; i < c.mixes.size(); ++i) EXPECT_EQ(Mix(settings->Waves[i]), c.mixes[i]) << i;
        EXPECT_TRUE(settings->AutoStart);
    }
}

// Ten regular waves plus the boss wave make 11. With no waves and an empty boss name the list
// stays empty.
TEST(WaveObjectiveSettingsFactoryTest, ABossAddsAClosingWave) {
    const auto settings = WaveObjectiveSettingsFactory().GenerateObjectiveSettings({"A", "B"}, "Boss", 10, 1);
    ASSERT_EQ(settings->Waves.size(), 11u);
    const EnemyWaveSettings& regular = settings->Waves.front();
    EXPECT_EQ(regular.WaveDuration, std::chrono::seconds(20));
    EXPECT_EQ(regular.CompleteMessage, "Wave Complete!");
    EXPECT_EQ(regular.SpawnType, EnemySpawnType::SpawnType::SequentialAroundPlayer);
    EXPECT_EQ(regular.WaveIndex, 1);
    const EnemyWaveSettings& boss = settings->Waves.back();
    EXPECT_TRUE(boss.Enemies.empty());
    EXPECT_EQ(boss.Boss, "Boss");
    EXPECT_EQ(boss.WaveDuration, std::chrono::seconds(60));
    EXPECT_EQ(boss.CompleteMessage, "Boss Defeated!");
    EXPECT_TRUE(
        WaveObjectiveSettingsFactory().GenerateObjectiveSettings({"A", "B"}, "", 0, 1)->Waves.empty());
}

TEST(WaveObjectiveSettingsFactoryTest, FewerThanTwoNamesFail) {
    try {
        (void)WaveObjectiveSettingsFactory().GenerateObjectiveSettings({"A"}, "Boss", 10, 1);
        // Reached only when nothing was thrown; without it a missing error would pass unnoticed.
        FAIL() << "expected an error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(),
                     "You must specify at least two enemy prefab names for a wave objective factory.");
    }
}

}  // namespace
}  // namespace tarnwell::core
