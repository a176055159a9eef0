/*
 * Builds waves from their settings and hands each the same bundle of services. The bundle is
 * resolved on the first Create and kept for the factory's lifetime. Every spawn type yields the
 * same wave class.
 */
#include "level/EnemyWaveFactory.h"

#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "level/SequentialAroundPlayerWave.h"

namespace tarnwell::level {

EnemyWaveFactory::EnemyWaveFactory(engine::Container& container) : container_(container) {}

std::shared_ptr<EnemyWave> EnemyWaveFactory::Create(const core::EnemyWaveSettings& settings) {
    if (settings.SpawnType != core::EnemySpawnType::SpawnType::SequentialAroundPlayer &&
        !warnedOfSpawnType_) {
        // Warns once per factory, however many waves have another spawn type.
        warnedOfSpawnType_ = true;
        engine::Log::Warning("EnemyWaveFactory: spawn type {0} spawns around the player one after another.",
                             static_cast<int>(settings.SpawnType));
    }
    return std::make_shared<SequentialAroundPlayerWave>(settings, Services(), container_, settings.WaveIndex);
}

const WaveServices& EnemyWaveFactory::Services() {
    // Resolving here and not in the constructor means the services need to be registered only by
    // the first Create. The world is optional and kept as a plain pointer, so it may be null and
    // its lifetime must be held elsewhere.
    if (!services_) {
        services_ = WaveServices{
            .eventManager = container_.Resolve<core::IEventManager>(),
            .prefabRepository = container_.Resolve<core::IGamePrefabRepository>(),
            .levelMapGenerator = container_.Resolve<core::ILevelMapGenerator>(),
            .configurationProvider = container_.Resolve<core::IPrefabConfigurationProvider>(),
            .world = container_.TryResolve<engine::World>().get(),
        };
    }
    return *services_;
}

}  // namespace tarnwell::level
