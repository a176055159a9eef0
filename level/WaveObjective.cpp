/*
 * Runs a level's waves from two drivers: the LevelLoaded event, which builds the queue of waves
 * and starts the first, and a one-second step that moves the current wave on. SpawnNextWave takes
 * one wave off the queue, attaches four callbacks and starts it. Those callbacks update the shared
 * status record and send display items, and the completion callback either ends the objective or
 * starts the next wave. Saving hands over the same status record that a later load resumes from.
 */
#include "level/WaveObjective.h"

#include "core/events/payloads/GameObjectEventPayload.h"
#include "core/events/payloads/InGameUIProgressUpdatePayload.h"
#include "core/events/payloads/LevelProgressPayload.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>
#include <vector>

namespace tarnwell::level {
namespace {

using core::EventListener;
using core::EventType;

}  // namespace

WaveObjective::WaveObjective(std::shared_ptr<core::IEventManager> eventManager,
                             std::shared_ptr<core::IPrefabConfigurationProvider> prefabConfig,
                             std::shared_ptr<core::ILevelProgressRepository> levelProgressRepository,
                             std::shared_ptr<core::ISceneManager> sceneManager,
                             std::shared_ptr<IEnemyWaveFactory> waveFactory,
                             std::shared_ptr<core::ISpriteRepository> spriteRepository)
    : eventManager_(std::move(eventManager)),
      prefabConfig_(std::move(prefabConfig)),
      levelProgressRepository_(std::move(levelProgressRepository)),
      sceneManager_(std::move(sceneManager)),
      waveFactory_(std::move(waveFactory)),
      spriteRepository_(std::move(spriteRepository)) {}

void WaveObjective::Start() {
    eventManager_->StartListening(EventType::LevelLoaded,
                                  EventListener::Of<&WaveObjective::OnLevelLoaded>(*this));
    // The step runs before any level is loaded too; Tick does nothing until currentWave_ is set.
    InvokeRepeating("Tick", 0.0f, 1.0f, [this] { Tick(); });
}

std::string WaveObjective::TimerFormat(float seconds) {
    if (seconds < 0.0f)
        return "0:00";
    // Fractions are cut off, not rounded: 125.7 gives 2 minutes and a rest of 5, so "2:05".
    const auto minutes = static_cast<long>(seconds / 60.0f);
    const auto rest = static_cast<long>(std::fmod(seconds, 60.0f));
    return fmt::format("{0}:{1:02}", minutes, rest);
}

std::shared_ptr<core::WaveObjectiveStatus> WaveObjective::RestoreStatus() const {
    const auto& context = sceneManager_->SceneContext();
    const auto& level = context != nullptr ? context->CurrentLevel() : nullptr;
    if (level == nullptr)
        return std::make_shared<core::WaveObjectiveStatus>();
    // Stays null when the read throws, so a failed read ends in a fresh status just like a level
    // without a save.
    std::shared_ptr<core::LevelProgress> progress;
    try {
        progress = levelProgressRepository_->GetLevelProgress(level->LevelName());
    } catch (const std::exception& e) {
        // A damaged save must not keep the level from playing: it plays from the first wave.
        engine::Log::Error("WaveObjective: {0}", e.what());
    }
    // The cast gives null for a record left by another kind of objective, which then counts as no
    // save.
    auto saved = progress != nullptr
                     ? std::dynamic_pointer_cast<core::WaveObjectiveStatus>(progress->Objective)
                     : nullptr;
    if (saved == nullptr || saved->IsComplete())
        return std::make_shared<core::WaveObjectiveStatus>();
    return saved;
}

void WaveObjective::OnLevelLoaded(const core::EventPayloadPtr& /*payload*/) {
    status_ = RestoreStatus();
    // A resumed wave is fought again from its beginning, so the saved kills no longer apply.
    status_->SetKills(0);
    Save();

    const core::IPrefabConfiguration* config = prefabConfig_->GetConfigFor(&Owner());
    // Stays empty without a configuration or objective settings, and the objective then completes
    // at the end of this method.
    std::vector<core::EnemyWaveSettings> waves;
    if (config != nullptr &&
        config->HoldsConfigurationOf<core::WaveObjectiveSettings>(core::Config::ObjectiveSettings))
        waves =
            config->GetConfigurationValue<core::WaveObjectiveSettings>(core::Config::ObjectiveSettings).Waves;
    wavesTotal_ = static_cast<std::int32_t>(waves.size());
    // The template may hold fewer waves than when the record was saved: a saved 7 with 5 waves
    // becomes 5, so the last wave is played again.
    status_->SetCurrentWaveNumber(std::min(status_->CurrentWaveNumber(), wavesTotal_));

    // LevelLoaded can arrive more than once; the flag keeps a second one from registering
    // PlayerDeath twice.
    if (!listeningToPlayerDeath_) {
        listeningToPlayerDeath_ = true;
        eventManager_->StartListening(EventType::PlayerDeath,
                                      EventListener::Of<&WaveObjective::PlayerDeath>(*this));
    }

    // A saved record resumes at the wave that was in progress: the ones before it are skipped.
    const std::int32_t skipped = std::max(status_->CurrentWaveNumber() - 1, 0);
    // SpawnNextWave adds one to the number, so it is set one lower here: a saved 3 becomes 2, two
    // waves are dropped and the next one starts as 3. The lower bound of 0 keeps a saved 0 from
    // turning into -1.
    status_->SetCurrentWaveNumber(skipped);
    // Sorting must come before the cut, so that the waves skipped are those with the lowest
    // WaveIndex. Waves with equal indices keep their configured order.
    std::stable_sort(waves.begin(), waves.end(),
                     [](const auto& a, const auto& b) { return a.WaveIndex < b.WaveIndex; });
    enemyWaves_.assign(waves.begin() + std::min<std::ptrdiff_t>(skipped, std::ssize(waves)), waves.end());

    // A restored record may still carry the mark of an earlier player death.
    status_->SetIsFailed(false);
    if (!enemyWaves_.empty())
        SpawnNextWave();
    eventManager_->TriggerEvent(EventType::ObjectiveSpawned, ObjectivePayload());
    // Nothing to fight would otherwise hold the level open for ever.
    if (wavesTotal_ == 0)
        CompleteObjective();
}

void WaveObjective::PlayerDeath(const core::EventPayloadPtr& /*payload*/) {
    // Only marks the record; the waves are not stopped here. No save is requested either, so the
    // mark goes out with the next one.
    status_->SetIsFailed(true);
}

void WaveObjective::Tick() {
    if (currentWave_ == nullptr)
        return;
    // A step may retire the wave; it stays alive until the step is over.
    const auto wave = currentWave_;
    wave->SpawnObjects();
    wave->Tick();
    PersistProgress();
}

void WaveObjective::PersistProgress() {
    const double now = GetWorld().GetClock().Time();
    if (now < progressUpdateNext_)
        return;
    // Rounding down keeps the saves in step with the one-second timer: a save at 12.4 allows the
    // next from 22.0, so a step that comes slightly early at 22.3 still saves. The start value of
    // 0 lets the first call through at once.
    progressUpdateNext_ = std::floor(now) + kSaveInterval;
    Save();
}

void WaveObjective::Save() {
    // The record goes by reference: later changes are part of every later write.
    auto progress = std::make_shared<core::LevelProgress>();
    progress->Objective = status_;
    eventManager_->TriggerEvent(EventType::ObjectiveProgressUpdated,
                                std::make_shared<const core::LevelProgressPayload>(std::move(progress)));
}

void WaveObjective::SpawnNextWave() {
    if (currentWave_ != nullptr) {
        // A wave still being fought is never replaced; a call made too early changes nothing.
        if (!currentWave_->Complete)
            return;
        PersistProgress();
        // The old wave can outlive its retirement, for instance through the copy Tick holds. A
        // late callback from it would read currentWave_ and report the new wave's numbers.
        currentWave_->ClearAllListeners();
    }
    // After the last wave currentWave_ keeps pointing to it, so Tick goes on stepping it and
    // requesting saves.
    if (enemyWaves_.empty())
        return;
    // Taken out by value, since pop_front destroys the queue's element while the settings are
    // still needed below.
    const core::EnemyWaveSettings settings = std::move(enemyWaves_.front());
    enemyWaves_.pop_front();
    currentWave_ = waveFactory_->Create(settings);
    EnemyWave& wave = *currentWave_;
    // The callbacks read currentWave_, so it has to be set before they are attached, and they are
    // attached before StartWaveAsync so that none of its events is missed.
    wave.OnWaveCompleted.Add(core::Listener<>::Of<&WaveObjective::OnWaveCompleted>(*this));
    wave.OnWaveEnemyKilled.Add(core::Listener<>::Of<&WaveObjective::OnEnemyKilled>(*this));
    wave.OnWaveStarted.Add(core::Listener<>::Of<&WaveObjective::OnWaveStarted>(*this));
    wave.OnWaveCountDown.Add(core::Listener<>::Of<&WaveObjective::OnWaveCountdown>(*this));
    status_->SetCurrentWaveNumber(status_->CurrentWaveNumber() + 1);
    status_->SetTotalWaves(wavesTotal_);
    wave.WaveDurationRemaining = static_cast<float>(settings.WaveDuration.count());
    // Read after the increment, so the name matches the number shown: going from 2 to 3 names the
    // wave "3".
    wave.Name = std::to_string(status_->CurrentWaveNumber());
    // Each wave opens in its countdown phase; OnWaveCountdown swaps the two flags once the delay
    // is over.
    status_->SetWaveStartActive(true);
    status_->SetWaveActive(false);
    wave.StartWaveAsync();
    PersistProgress();
}

void WaveObjective::CompleteObjective() {
    if (status_->IsComplete())
        return;
    // Set before the save and the event, so that a listener calling back in finds the objective
    // finished. RestoreStatus discards a record with this flag, which makes the next load begin at
    // the first wave.
    status_->SetIsComplete(true);
    Save();
    eventManager_->TriggerEvent(EventType::ObjectiveComplete, ObjectivePayload());
}

void WaveObjective::OnWaveCountdown() {
    const EnemyWave& wave = *currentWave_;
    if (wave.StartDelayTimer > 0.0f && wave.StartWaveDelay) {
        status_->SetWaveStartTimer(TimerFormat(wave.StartDelayTimer));
    } else {
        status_->SetWaveStartActive(false);
        status_->SetWaveActive(true);
    }
    // The item is always sent with its current value first. When the countdown is over it is sent
    // a second time with remove set, so the last value is shown before the item goes.
    ShowWaveStartTimer(false);
    if (!status_->WaveStartActive())
        ShowWaveStartTimer(true);
}

void WaveObjective::OnWaveStarted() {
    // Copied from the wave rather than counted up here, so a repeated event cannot count a kill
    // twice.
    status_->SetKills(static_cast<std::int32_t>(currentWave_->KillCount()));
    ShowKills();
    ShowWaveProgress();
}

void WaveObjective::OnEnemyKilled() {
    status_->SetKills(static_cast<std::int32_t>(currentWave_->KillCount()));
    ShowKills();
}

void WaveObjective::OnWaveCompleted() {
    ShowWaveProgress();
    // The queue holds only waves not yet started, so an empty one means that this wave was the
    // last. SpawnNextWave is still called afterwards: it starts nothing then, but detaches the
    // finished wave's listeners.
    if (enemyWaves_.empty() && currentWave_->Complete)
        CompleteObjective();
    SpawnNextWave();
}

void WaveObjective::ShowWaveStartTimer(bool remove) {
    const EnemyWave& wave = *currentWave_;
    // The text shows the nearest whole second, so 2.6 reads "3", while the numeric value keeps its
    // fraction. In the default rounding mode a half goes to the even number, so 2.5 reads "2".
    eventManager_->TriggerEvent(
        EventType::InGameUIUpdate,
        std::make_shared<const core::InGameUIProgressUpdatePayload>(
            "WaveStartTimer", wave.StartDelayTimer, wave.Settings.WaveStartDelay,
            fmt::format("{0}", static_cast<long>(std::nearbyint(wave.StartDelayTimer))), remove,
            spriteRepository_->GetImage("Timer.Sprite"), kGroup, ""));
}

void WaveObjective::ShowKills() {
    const auto kills = status_->Kills();
    // Read from the wave at each update, so the total follows its list of enemies.
    const auto due = static_cast<std::int32_t>(currentWave_->GetEnemies().size());
    eventManager_->TriggerEvent(EventType::InGameUIUpdate,
                                std::make_shared<const core::InGameUIProgressUpdatePayload>(
                                    "Kills", static_cast<float>(kills), static_cast<float>(due),
                                    fmt::format("Kills: {0}/{1}", kills, due), false,
                                    spriteRepository_->GetImage("Kills.Sprite"), kGroup, ""));
}

void WaveObjective::ShowWaveProgress() {
    const auto number = status_->CurrentWaveNumber();
    const auto total = status_->TotalWaves();
    eventManager_->TriggerEvent(EventType::InGameUIUpdate,
                                std::make_shared<const core::InGameUIProgressUpdatePayload>(
                                    "WaveProgress", static_cast<float>(number), static_cast<float>(total),
                                    fmt::format("Wave: {0}/{1}", number, total), false,
                                    spriteRepository_->GetImage("WaveProgress.Sprite"), kGroup, ""));
}

std::shared_ptr<const core::IEventPayload> WaveObjective::ObjectivePayload() {
    return std::make_shared<const core::GameObjectEventPayload>(
        &Owner(), prefabConfig_->GetConfigFor(&Owner()), std::any(), engine::Handle<engine::Component>(this),
        engine::Handle<engine::GameObject>());
}

}  // namespace tarnwell::level
