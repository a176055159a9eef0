#pragma once
// A pending reward; a save record, one file per reward. Members are in save order.

#include "core/saves/IReward.h"

#include <cstdint>
#include <utility>

namespace tarnwell::core {

class Reward final : public IReward {
public:
    Reward() = default;
    Reward(engine::Guid id, std::string prefabName, DateTime redeemTime,
           tarnwell::core::RewardType rewardType)
        : guid_(id), prefabName_(std::move(prefabName)), redeemTime_(redeemTime), rewardType_(rewardType) {}

    [[nodiscard]] const engine::Guid& Guid() const override { return guid_; }
    [[nodiscard]] const std::string& PrefabName() const override { return prefabName_; }
    [[nodiscard]] DateTime RedeemTime() const override { return redeemTime_; }
    void SetRedeemTime(DateTime dateTime) { redeemTime_ = dateTime; }
    /// The same as SetRedeemTime.
    void SetStartTime(DateTime dateTime) { SetRedeemTime(dateTime); }
    [[nodiscard]] tarnwell::core::RewardType RewardType() const override { return rewardType_; }
    /// Carried; 0 in a new reward.
    [[nodiscard]] std::int32_t Multiplier() const { return multiplier_; }
    void SetMultiplier(std::int32_t multiplier) { multiplier_ = multiplier; }

private:
    engine::Guid guid_;
    std::string prefabName_;
    DateTime redeemTime_;
    tarnwell::core::RewardType rewardType_ = tarnwell::core::RewardType::Instant;
    std::int32_t multiplier_ = 0;
};

}  // namespace tarnwell::core
