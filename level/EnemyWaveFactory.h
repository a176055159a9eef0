#pragma once
// The scene's wave factory. Every spawn type spawns around player 1 one enemy after another:
// that is the only spawning behaviour there is, and a wave that spawned nothing could never be
// cleared; a type other than SequentialAroundPlayer is warned about once per scene. The services
// of the waves are taken from the scene's container on first use, when the level exists.

#include "level/IEnemyWaveFactory.h"

#include "engine/di/Container.h"
#include "engine/di/Inject.h"

#include <memory>
#include <optional>

namespace tarnwell::level {

class EnemyWaveFactory final : public IEnemyWaveFactory {
public:
    /// `container` is the scene's, which owns the factory and so outlives it.
    using Inject = engine::Deps<engine::Container>;
    explicit EnemyWaveFactory(engine::Container& container);

    [[nodiscard]] std::shared_ptr<EnemyWave> Create(const core::EnemyWaveSettings& settings) override;

private:
    const WaveServices& Services();

    engine::Container& container_;
    std::optional<WaveServices> services_;
    bool warnedOfSpawnType_ = false;
};

}  // namespace tarnwell::level
