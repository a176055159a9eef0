#pragma once
// The one wave generator: names A, B (and C) mixed into waves of growing and shrinking size by a
// fixed rule of the wave's position, then a boss wave.

#include "core/levels/IWaveObjectiveSettingsFactory.h"

namespace tarnwell::core {

class WaveObjectiveSettingsFactory final : public IWaveObjectiveSettingsFactory {
public:
    [[nodiscard]] std::shared_ptr<WaveObjectiveSettings> GenerateObjectiveSettings(
        const std::vector<std::string>& enemyPrefabNames, const std::string& bossPrefabName,
        std::int32_t waveCount, std::int32_t enemyMultiplier) const override;
};

}  // namespace tarnwell::core
