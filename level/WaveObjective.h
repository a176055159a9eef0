#pragma once
// The objective that plays a wave objective template's waves one after another. On LevelLoaded it
// restores the level's saved wave state (a completed one starts again from the first wave; a wave
// number above the waves configured resumes at the last), runs the remaining waves made by the
// scene's wave factory, steps the current one once a second, keeps the status record up to date
// and hands it over for saving (ObjectiveProgressUpdated, at most once per 10 s besides the
// moments that matter), feeds the "Wave" items of the heads-up display through InGameUIUpdate,
// and raises ObjectiveComplete once the last wave is cleared.
//
// It listens to LevelLoaded from its start and to PlayerDeath from the first LevelLoaded on; the
// bus skips both once the component is destroyed.

#include "core/config/IPrefabConfigurationProvider.h"
#include "core/contracts/progress/ILevelProgressRepository.h"
#include "core/contracts/ui/ISpriteRepository.h"
#include "core/events/IEventManager.h"
#include "core/levels/IWaveObjective.h"
#include "core/levels/WaveObjectiveSettings.h"
#include "core/levels/WaveObjectiveStatus.h"
#include "core/scene/ISceneManager.h"
#include "engine/di/Inject.h"
#include "engine/scene/Component.h"
#include "level/IEnemyWaveFactory.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

namespace tarnwell::level {

class WaveObjective final : public engine::Component, public core::IWaveObjectiveStatus {
public:
    /// The group of the heads-up display that takes the wave items.
    static constexpr const char* kGroup = "Wave";
    /// Seconds between two save requests of the one-second step.
    static constexpr int kSaveInterval = 10;

    using Inject =
        engine::Deps<core::IEventManager, core::IPrefabConfigurationProvider, core::ILevelProgressRepository,
                     core::ISceneManager, IEnemyWaveFactory, core::ISpriteRepository>;
    WaveObjective(std::shared_ptr<core::IEventManager> eventManager,
                  std::shared_ptr<core::IPrefabConfigurationProvider> prefabConfig,
                  std::shared_ptr<core::ILevelProgressRepository> levelProgressRepository,
                  std::shared_ptr<core::ISceneManager> sceneManager,
                  std::shared_ptr<IEnemyWaveFactory> waveFactory,
                  std::shared_ptr<core::ISpriteRepository> spriteRepository);

    /// Listens to LevelLoaded and starts the one-second step.
    void Start() override;

    [[nodiscard]] std::shared_ptr<const core::IWaveObjective> Status() const override { return status_; }
    /// The live status record, shared with the level's saved progress.
    [[nodiscard]] const std::shared_ptr<core::WaveObjectiveStatus>& WaveObjectiveStatus() const {
        return status_;
    }
    void SetWaveObjectiveStatus(std::shared_ptr<core::WaveObjectiveStatus> status) {
        status_ = std::move(status);
    }
    /// The wave being run; after the last, the finished one; none before the first.
    [[nodiscard]] const std::shared_ptr<EnemyWave>& CurrentWave() const { return currentWave_; }

    /// Hands the status over for saving now.
    void SaveObjectiveProgress() { Save(); }

    /// "m:ss" of whole seconds; "0:00" for a negative value.
    [[nodiscard]] static std::string TimerFormat(float seconds);

    void OnLevelLoaded(const core::EventPayloadPtr& payload);
    void PlayerDeath(const core::EventPayloadPtr& payload);

private:
    /// The one-second step: the current wave spawns and steps, then a save when one is due.
    void Tick();
    void PersistProgress();
    void Save();
    /// The status saved for the current level, or a fresh one.
    [[nodiscard]] std::shared_ptr<core::WaveObjectiveStatus> RestoreStatus() const;
    void SpawnNextWave();
    /// Raises ObjectiveComplete once.
    void CompleteObjective();

    void OnWaveCountdown();
    void OnWaveStarted();
    void OnEnemyKilled();
    void OnWaveCompleted();

    void ShowWaveStartTimer(bool remove);
    void ShowKills();
    void ShowWaveProgress();
    [[nodiscard]] std::shared_ptr<const core::IEventPayload> ObjectivePayload();

    std::deque<core::EnemyWaveSettings> enemyWaves_;
    std::int32_t wavesTotal_ = 0;
    std::shared_ptr<core::IEventManager> eventManager_;
    std::shared_ptr<core::IPrefabConfigurationProvider> prefabConfig_;
    std::shared_ptr<core::ILevelProgressRepository> levelProgressRepository_;
    std::shared_ptr<core::ISceneManager> sceneManager_;
    std::shared_ptr<IEnemyWaveFactory> waveFactory_;
    std::shared_ptr<core::ISpriteRepository> spriteRepository_;
    std::shared_ptr<EnemyWave> currentWave_;
    std::shared_ptr<core::WaveObjectiveStatus> status_ = std::make_shared<core::WaveObjectiveStatus>();
    double progressUpdateNext_ = 0.0;
    bool listeningToPlayerDeath_ = false;
};

}  // namespace tarnwell::level
