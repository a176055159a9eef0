/*
 * Holds the state of a wave objective as plain values behind one getter and one setter each. It is
 * readable through both of its interfaces, so one shared object can serve a reader of the wave
 * state and the level progress that keeps it as an IObjective. No setter checks its value or
 * touches another field, so the caller must keep related values consistent.
 */
#pragma once
// The live and saved state of a wave objective. Members are in save order.

#include "core/levels/IObjective.h"
#include "core/levels/IWaveObjective.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace tarnwell::core {

class WaveObjectiveStatus final : public IWaveObjective, public IObjective {
public:
    [[nodiscard]] std::int32_t CurrentWaveNumber() const override { return currentWaveNumber_; }
    // Not compared with totalWaves_, so the two can be set in either order.
    void SetCurrentWaveNumber(std::int32_t value) { currentWaveNumber_ = value; }
    [[nodiscard]] bool IsComplete() const override { return isComplete_; }
    // Leaves isFailed_ and isActive_ as they are; a caller that ends the objective sets those
    // itself.
    void SetIsComplete(bool value) { isComplete_ = value; }
    [[nodiscard]] bool IsFailed() const override { return isFailed_; }
    void SetIsFailed(bool value) { isFailed_ = value; }
    [[nodiscard]] const std::string& Id() const override { return id_; }
    void SetId(std::string value) { id_ = std::move(value); }
    [[nodiscard]] bool IsActive() const { return isActive_; }
    void SetIsActive(bool value) { isActive_ = value; }
    // The reference shows the text of the next SetWaveStartTimer call and is valid only while this
    // object lives; copy the text to keep it.
    [[nodiscard]] const std::string& WaveStartTimer() const override { return waveStartTimer_; }
    void SetWaveStartTimer(std::string value) { waveStartTimer_ = std::move(value); }
    [[nodiscard]] bool WaveStartActive() const override { return waveStartActive_; }
    void SetWaveStartActive(bool value) { waveStartActive_ = value; }
    [[nodiscard]] bool WaveActive() const override { return waveActive_; }
    void SetWaveActive(bool value) { waveActive_ = value; }
    [[nodiscard]] const std::string& Timer() const override { return timer_; }
    void SetTimer(std::string value) { timer_ = std::move(value); }
    [[nodiscard]] std::int32_t Kills() const override { return kills_; }
    void SetKills(std::int32_t value) { kills_ = value; }
    [[nodiscard]] std::int32_t TotalWaves() const override { return totalWaves_; }
    void SetTotalWaves(std::int32_t value) { totalWaves_ = value; }
    /// Carried, set by nobody.
    [[nodiscard]] const std::shared_ptr<IWaveObjective>& Status() const { return status_; }
    // Storing a pointer that owns this same object would form a cycle and keep it alive until the
    // field is reset.
    void SetStatus(std::shared_ptr<IWaveObjective> value) { status_ = std::move(value); }

private:
    std::int32_t currentWaveNumber_ = 0;
    bool isComplete_ = false;
    bool isFailed_ = false;
    std::string id_;
    bool isActive_ = false;
    std::string waveStartTimer_;
    bool waveStartActive_ = false;
    bool waveActive_ = false;
    std::string timer_;
    std::int32_t kills_ = 0;
    std::int32_t totalWaves_ = 0;
    std::shared_ptr<IWaveObjective> status_;
};

}  // namespace tarnwell::core
