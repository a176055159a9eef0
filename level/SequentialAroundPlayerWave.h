#pragma once
// The wave that spreads its enemies over its duration and spawns them around player 1: enemy i
// is due i x (duration / n - offset) seconds after the start, the boss when the duration has
// passed; at most one enemy and one boss appear per step, in order, while player 1 exists.
// A wave with nothing to spawn completes as soon as it starts.

#include "level/EnemyWave.h"

#include <deque>
#include <string>
#include <utility>

namespace tarnwell::level {

class SequentialAroundPlayerWave final : public EnemyWave {
public:
    using EnemyWave::EnemyWave;

    /// Spawns the head of each queue when it is due.
    void SpawnObjects() override;
    /// Starts listening to deaths and starts the count-down of the start delay, taken as whole
    /// seconds of at least 0 (rounded up), so that it always reaches 0.
    void StartWaveAsync() override;

protected:
    /// Raises ObjectiveWaveStarted and queues the spawns, unless the player has died.
    void StartWave() override;

private:
    using Due = std::pair<double, std::string>;

    /// Spawns the head of `queue` when due and returns the unit; null otherwise.
    engine::GameObject* SpawnDue(std::deque<Due>& queue);

    float waveDurationRemaining_ = 0.0f;
    std::deque<Due> enemyQueue_;
    std::deque<Due> bossQueue_;
};

}  // namespace tarnwell::level
