#pragma once
// The pending rewards: one Reward record of Tarnwell.Framework.Common per file in "rewards", named
// by the reward's identifier. It keeps nothing in memory; every call reads the folder anew.

#include "core/contracts/progress/IRewardRepository.h"
#include "engine/di/Inject.h"
#include "engine/io/SaveStorage.h"

#include <memory>

namespace tarnwell::progress {

class RewardsRepository final : public core::IRewardRepository {
public:
    static constexpr const char* kFolder = "rewards";

    using Inject = engine::Deps<engine::SaveStorage>;
    explicit RewardsRepository(std::shared_ptr<engine::SaveStorage> storage);

    [[nodiscard]] engine::Result<void> SaveReward(const core::Reward& reward) override;
    [[nodiscard]] std::size_t NumberOfRewards() const override;
    [[nodiscard]] engine::Result<std::size_t> NumberOfRewardsOfType(core::RewardType type) const override;
    [[nodiscard]] engine::Result<std::vector<core::Reward>> GetRewardList() const override;
    [[nodiscard]] engine::Result<core::Reward> GetSingleReward(const engine::Guid& id) const override;
    [[nodiscard]] engine::Result<std::vector<core::Reward>> GetRewardsOfType(
        core::RewardType type) const override;
    [[nodiscard]] engine::Result<void> RemoveReward(const core::IReward& reward) override;
    [[nodiscard]] engine::Result<void> ClearAll() override;

private:
    std::shared_ptr<engine::SaveStorage> storage_;
};

}  // namespace tarnwell::progress
