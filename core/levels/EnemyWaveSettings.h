#pragma once
// The settings of one enemy wave of a wave objective.

#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tarnwell::core {

struct EnemySpawnType {
    enum class SpawnType : std::int32_t {
        Random = 0,
        Sequential = 1,
        Burst = 2,
        BurstAroundTarget = 3,
        SequentialAroundPlayer = 4,
        RandomAroundPlayer = 5,
    };
};

struct EnemyWaveSettings {
    EnemyWaveSettings() = default;
    EnemyWaveSettings(EnemySpawnType::SpawnType spawnType, std::vector<std::string> enemies,
                      std::chrono::seconds duration, float spawnOffset, float waveStartDelay,
                      std::int32_t waveIndex, std::string completeMessage, float spawnRadius,
                      std::string message, std::string title, std::string boss)
        : SpawnOffset(spawnOffset),
          WaveDuration(duration),
          Enemies(std::move(enemies)),
          SpawnRadius(spawnRadius),
          SpawnType(spawnType),
          WaveStartDelay(waveStartDelay),
          WaveIndex(waveIndex),
          Message(std::move(message)),
          Title(std::move(title)),
          Boss(std::move(boss)),
          CompleteMessage(std::move(completeMessage)) {}

    /// Seconds taken off the spacing between two spawns.
    float SpawnOffset = 0.0f;
    /// The time over which the enemies are spread.
    std::chrono::seconds WaveDuration{0};
    /// Enemy templates in spawn order; a name may repeat.
    std::vector<std::string> Enemies;
    /// Distance from player 1 at which enemies appear.
    float SpawnRadius = 0.0f;
    EnemySpawnType::SpawnType SpawnType = EnemySpawnType::SpawnType::Random;
    /// Whole seconds of count-down before the wave starts.
    float WaveStartDelay = 0.0f;
    /// Sort key of the wave within its objective.
    std::int32_t WaveIndex = 0;
    std::string Message;
    /// Empty: the alert reads "Wave " and the number.
    std::string Title;
    /// Empty: no boss.
    std::string Boss;
    std::string CompleteMessage;
};

}  // namespace tarnwell::core
