/*
 * Builds the wave list from the names given: the wave position picks one unit of enemies,
 * AppendBlock repeats it enemyMultiplier times, and a wave with an empty enemy list carries the
 * boss name. The two-name check comes first because AppendBlock reads names[0] and names[1]
 * unchecked. A waveCount of zero or less adds no ordinary wave, and a multiplier of zero or less
 * leaves those waves without enemies.
 */
#include "core/levels/WaveObjectiveSettingsFactory.h"

#include <algorithm>
#include <stdexcept>

namespace tarnwell::core {
namespace {

using Spawn = EnemySpawnType::SpawnType;

// One unit of the mix of wave position i.
void AppendBlock(std::vector<std::string>& enemies, const std::vector<std::string>& names, std::int32_t i) {
    const std::string& a = names[0];
    const std::string& b = names[1];
    if (i % 2 == 1) {
        enemies.push_back(a);
    } else if (i > 0 && (i + 1) % 3 == 0) {
        enemies.push_back(b);
        enemies.push_back(a);
    } else {
        // Odd positions never get here and i = 2 took the branch above, so i = 0 gives min(0, 3) +
        // 1 = 1 pair, while i = 4 and i = 6 give 4.
        for (std::int32_t pair = 0; pair < std::min(i, 3) + 1; ++pair) {
            enemies.push_back(b);
            enemies.push_back(a);
        }
    }
    // Tested apart from the branches, so i = 9 yields A and then C.
    if (i > 0 && (i + 1) % 5 == 0 && names.size() >= 3)
        enemies.push_back(names[2]);
}

}  // namespace

std::shared_ptr<WaveObjectiveSettings> WaveObjectiveSettingsFactory::GenerateObjectiveSettings(
    const std::vector<std::string>& enemyPrefabNames, const std::string& bossPrefabName,
    std::int32_t waveCount, std::int32_t enemyMultiplier) const {
    if (enemyPrefabNames.size() < 2)
        throw std::invalid_argument(
            "You must specify at least two enemy prefab names for a wave objective factory.");
    auto settings = std::make_shared<WaveObjectiveSettings>(true);
    for (std::int32_t i = 0; i < waveCount; ++i) {
        std::vector<std::string> enemies;
        for (std::int32_t block = 0; block < enemyMultiplier; ++block)
            AppendBlock(enemies, enemyPrefabNames, i);
        settings->Waves.emplace_back(Spawn::SequentialAroundPlayer, std::move(enemies),
                                     std::chrono::seconds(20), 2.0f, 5.0f, 1, "Wave Complete!", 10.0f, "", "",
                                     "");
    }
    if (!bossPrefabName.empty()) {
        settings->Waves.emplace_back(Spawn::SequentialAroundPlayer, std::vector<std::string>{},
                                     std::chrono::seconds(60), 2.0f, 5.0f, 1, "Boss Defeated!", 10.0f, "", "",
                                     bossPrefabName);
    }
    return settings;
}

}  // namespace tarnwell::core
