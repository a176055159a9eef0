#pragma once
// The settings that make an objective template a wave objective.

#include "core/levels/EnemyWaveSettings.h"
#include "core/levels/ObjectiveSettings.h"

#include <vector>

namespace tarnwell::core {

struct WaveObjectiveSettings : ObjectiveSettings {
    using ObjectiveSettings::ObjectiveSettings;
    /// The waves, run in order of their WaveIndex (a stable sort keeps equal indices in order).
    std::vector<EnemyWaveSettings> Waves;
};

}  // namespace tarnwell::core
