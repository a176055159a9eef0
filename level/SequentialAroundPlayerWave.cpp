/*
 * Turns the wave's settings into two queues of due times, one for enemies and one for the boss,
 * and empties them step by step. StartWave fills the queues; SpawnObjects then compares each head
 * with the current time, which suffices while due times ascend. Spawned units are handed to the
 * base wave for tracking.
 */
#include "level/SequentialAroundPlayerWave.h"

#include "core/events/payloads/UnitActorEventPayload.h"
#include "engine/log/Log.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace tarnwell::level {

void SequentialAroundPlayerWave::StartWaveAsync() {
    EnemyWave::StartWaveAsync();
    StartWaveDelay = true;
    // A delay of 2.3 counts down from 3, a negative one from 0.
    StartDelayTimer = std::max(0.0f, std::ceil(Settings.WaveStartDelay));
}

void SequentialAroundPlayerWave::StartWave() {
    if (PlayerKilled())
        return;
    services_.eventManager->TriggerEvent(core::EventType::ObjectiveWaveStarted, Payload(Settings.Message));
    OnWaveStarted.Invoke();
    const auto duration = static_cast<float>(Settings.WaveDuration.count());
    const auto n = static_cast<float>(Settings.Enemies.size());
    waveDurationRemaining_ = duration;
    const double now = Now();
    float t = 0.0f;
    if (!Settings.Enemies.empty()) {
        // With 60 s, 4 enemies and an offset of 5, the spacing is 10: enemies are due at 0, 10, 20
        // and 30. The loop leaves t at 40, and adding back 5 x 4 puts the boss at 60.
        const float spacing = duration / n - Settings.SpawnOffset;
        for (const std::string& name : Settings.Enemies) {
            enemyQueue_.emplace_back(now + t, name);
            t += spacing;
        }
        t += Settings.SpawnOffset * n;
    }
    if (!Settings.Boss.empty())
        bossQueue_.emplace_back(now + t, Settings.Boss);
    if (GetEnemies().empty())
        CompleteWave();
}

void SequentialAroundPlayerWave::SpawnObjects() {
    SpawnDue(enemyQueue_);
    // The event depends on the returned unit, so a boss that is not due or could not be made
    // raises none.
    if (engine::GameObject* boss = SpawnDue(bossQueue_)) {
        auto payload = std::make_shared<core::UnitActorEventPayload>();
        payload->UnitActor = boss;
        payload->Config = services_.configurationProvider->GetConfigFor(boss);
        services_.eventManager->TriggerEvent(core::EventType::BossSpawned, payload);
    }
}

engine::GameObject* SequentialAroundPlayerWave::SpawnDue(std::deque<Due>& queue) {
    if (queue.empty() || queue.front().first > Now())
        return nullptr;
    // Without player 1 there is nowhere to spawn around: the enemy waits for the next step.
    engine::GameObject* player = services_.levelMapGenerator->GetPlayer1();
    if (player == nullptr)
        return nullptr;
    // Taken out before the spawn is tried, so a failed spawn is logged and not repeated.
    const std::string name = std::move(queue.front().second);
    queue.pop_front();
    const glm::vec2 offset = RandomPointOnUnitCircle(Settings.SpawnRadius);
    const glm::vec3 around = player->GetTransform().Position() + glm::vec3(offset.x, 0.0f, offset.y);
    // The radius also limits the mesh search, so the unit may stand off the circle.
    engine::GameObject* unit = SpawnEnemyUnit(name, Settings.SpawnRadius, around, true);
    if (unit != nullptr)
        Track(*unit);
    else
        engine::Log::Error("EnemyWave: could not spawn {0}", name);
    return unit;
}

}  // namespace tarnwell::level
