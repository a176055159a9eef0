#pragma once
// Generates the whole wave list of a wave objective from a few enemy names.

#include "core/levels/WaveObjectiveSettings.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tarnwell::core {

class IWaveObjectiveSettingsFactory {
public:
    virtual ~IWaveObjectiveSettingsFactory() = default;
    /// New settings of `waveCount` mixed waves, each mix repeated `enemyMultiplier` times, and a
    /// closing boss wave unless `bossPrefabName` is empty. Throws std::invalid_argument when fewer
    /// than two enemy names are given.
    [[nodiscard]] virtual std::shared_ptr<WaveObjectiveSettings> GenerateObjectiveSettings(
        const std::vector<std::string>& enemyPrefabNames, const std::string& bossPrefabName,
        std::int32_t waveCount, std::int32_t enemyMultiplier) const = 0;
};

}  // namespace tarnwell::core
