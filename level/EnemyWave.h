#pragma once
// One batch of enemies of a wave objective. The objective steps it once a second (SpawnObjects,
// then Tick): it counts down its start delay, starts, spawns what is due around player 1 and
// counts the deaths of exactly the objects it spawned, by their damageable identifier. It reports
// through four notifications, which the objective joins, and the events ObjectiveWaveStarted,
// ObjectiveWaveComplete and BossSpawned.
//
// A wave is a plain object, not a scene component; its units are made by the spawner base, on the
// navigation mesh and with a health bar over them. It listens to PlayerDeath from creation and to
// the two death events from StartWaveAsync until it completes, and stops listening when it is
// destroyed, so the bus never calls a wave that is gone.

#include "core/config/IPrefabConfigurationProvider.h"
#include "core/events/IEventManager.h"
#include "core/events/ListenerList.h"
#include "core/game/ILevelMapGenerator.h"
#include "core/levels/EnemyWaveSettings.h"
#include "core/prefabs/IGamePrefabRepository.h"
#include "engine/di/Container.h"
#include "engine/io/Guid.h"
#include "engine/scene/World.h"
#include "level/PrefabSpawner.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tarnwell::level {

/// The services a wave works with; the factory resolves them once per scene.
struct WaveServices {
    std::shared_ptr<core::IEventManager> eventManager;
    std::shared_ptr<core::IGamePrefabRepository> prefabRepository;
    std::shared_ptr<core::ILevelMapGenerator> levelMapGenerator;
    std::shared_ptr<core::IPrefabConfigurationProvider> configurationProvider;
    /// The running world, for its clock.
    engine::World* world = nullptr;
};

class EnemyWave : public PrefabSpawner, public std::enable_shared_from_this<EnemyWave> {
public:
    using Notification = core::ListenerList<>;

    EnemyWave(core::EnemyWaveSettings settings, WaveServices services, engine::Container& container,
              std::int32_t waveIndex);
    ~EnemyWave() override;
    EnemyWave(const EnemyWave&) = delete;
    EnemyWave& operator=(const EnemyWave&) = delete;

    using PrefabSpawner::SpawnObjects;
    /// Spawns what is due; the base spawns nothing.
    void SpawnObjects() override {}
    /// Starts listening to the death events.
    virtual void StartWaveAsync();
    /// The one-second step: the count-down, the start once it reached 0, the duration.
    void Tick();
    /// Removes every callback from the four notifications.
    void ClearAllListeners();

    /// The enemy names followed by the boss, when there is one.
    [[nodiscard]] std::vector<std::string> GetEnemies() const;
    /// Kills counted so far.
    [[nodiscard]] std::size_t KillCount() const { return Kills.size(); }

    core::EnemyWaveSettings Settings;
    /// The wave's own spawned objects that died, in order of death.
    std::vector<engine::Guid> Kills;
    bool Complete = false;
    /// Remaining start delay in seconds; -1 once the wave has started.
    float StartDelayTimer = 0.0f;
    /// Set by the objective; lowered by 1 on each step while positive.
    float WaveDurationRemaining = 0.0f;
    /// True from creation until the count-down is over.
    bool StartWaveDelay = true;
    /// The wave's number as text, shown by the start alert.
    std::string Name;
    std::int32_t WaveIndex = 0;

    Notification OnWaveEnemyKilled;
    Notification OnWaveCompleted;
    Notification OnWaveStarted;
    Notification OnWaveCountDown;

protected:
    virtual void StartWave() = 0;

    /// Remembers a spawned object so that its death counts.
    void Track(engine::GameObject& spawned);
    /// Counts as complete, raises ObjectiveWaveComplete, stops listening to deaths and tells the
    /// objective. Does nothing the second time.
    void CompleteWave();
    /// The ObjectiveWaveStarted or ObjectiveWaveComplete payload.
    [[nodiscard]] std::shared_ptr<const core::IEventPayload> Payload(const std::string& message) const;

    [[nodiscard]] bool PlayerKilled() const { return playerKilled_; }
    [[nodiscard]] double Now() const;

    WaveServices services_;

private:
    void OnPlayerKilled(const core::EventPayloadPtr& payload);
    void OnUnitActorKilled(const core::EventPayloadPtr& payload);
    void StopListeningToDeaths();

    std::vector<engine::Guid> spawnedEnemies_;
    bool playerKilled_ = false;
    bool listeningToDeaths_ = false;
};

}  // namespace tarnwell::level
