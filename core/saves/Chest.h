#pragma once
// An owned reward chest waiting to be opened; a save record, one file per chest. Members are in
// save order. The count-down ends at StartTime plus DurationInSeconds.

#include "core/saves/IChest.h"

#include <utility>

namespace tarnwell::core {

class Chest final : public IChest {
public:
    Chest() = default;
    /// `openWaitTimeInSeconds` becomes DurationInSeconds; Multiplier stays 0.
    Chest(engine::Guid id, std::string chestPrefabName, DateTime startTime,
          std::int32_t openWaitTimeInSeconds)
        : guid_(id),
          chestPrefabName_(std::move(chestPrefabName)),
          startTime_(startTime),
          durationInSeconds_(openWaitTimeInSeconds) {}

    [[nodiscard]] const engine::Guid& Guid() const override { return guid_; }
    [[nodiscard]] const std::string& ChestPrefabName() const override { return chestPrefabName_; }
    [[nodiscard]] DateTime StartTime() const override { return startTime_; }
    /// The one way to write StartTime.
    void SetStartTime(DateTime dateTime) { startTime_ = dateTime; }
    [[nodiscard]] std::int32_t DurationInSeconds() const override { return durationInSeconds_; }
    /// Factor of the amounts the chest pays out; 0 in a new chest, which the payout reads as 1.
    [[nodiscard]] std::int32_t Multiplier() const { return multiplier_; }
    void SetMultiplier(std::int32_t multiplier) { multiplier_ = multiplier; }

private:
    engine::Guid guid_;
    std::string chestPrefabName_;
    DateTime startTime_;
    std::int32_t durationInSeconds_ = 0;
    std::int32_t multiplier_ = 0;
};

}  // namespace tarnwell::core
