#pragma once
// Turns the settings of one wave into a running wave.

#include "core/levels/EnemyWaveSettings.h"
#include "level/EnemyWave.h"

#include <memory>

namespace tarnwell::level {

class IEnemyWaveFactory {
public:
    virtual ~IEnemyWaveFactory() = default;
    /// A new wave of these settings, not started yet.
    [[nodiscard]] virtual std::shared_ptr<EnemyWave> Create(const core::EnemyWaveSettings& settings) = 0;
};

}  // namespace tarnwell::level
