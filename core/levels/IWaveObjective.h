#pragma once
// The read-only view of a wave objective's state that the wave display shows.

#include <cstdint>
#include <memory>
#include <string>

namespace tarnwell::core {

class IWaveObjective {
public:
    virtual ~IWaveObjective() = default;
    /// The count-down text before the next wave.
    [[nodiscard]] virtual const std::string& WaveStartTimer() const = 0;
    [[nodiscard]] virtual bool WaveStartActive() const = 0;
    [[nodiscard]] virtual bool WaveActive() const = 0;
    [[nodiscard]] virtual const std::string& Timer() const = 0;
    /// Enemies of the current wave killed.
    [[nodiscard]] virtual std::int32_t Kills() const = 0;
    /// The wave last started, counted from 1; 0 before the first.
    [[nodiscard]] virtual std::int32_t CurrentWaveNumber() const = 0;
    [[nodiscard]] virtual std::int32_t TotalWaves() const = 0;
};

/// Implemented by the wave objective: its current state.
class IWaveObjectiveStatus {
public:
    virtual ~IWaveObjectiveStatus() = default;
    [[nodiscard]] virtual std::shared_ptr<const IWaveObjective> Status() const = 0;
};

}  // namespace tarnwell::core
