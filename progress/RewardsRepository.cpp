#include "progress/RewardsRepository.h"

#include "progress/SavedRecords.h"

#include <utility>

namespace tarnwell::progress {
namespace {

constexpr const char* kExtension = "reward";

// How many rewards of a kind may wait at once.
std::size_t LimitOf(core::RewardType type) {
    return type == core::RewardType::AdRewarded ? core::IRewardRepository::kMaxAdRewarded : 1;
}

}  // namespace

RewardsRepository::RewardsRepository(std::shared_ptr<engine::SaveStorage> storage)
    : storage_(std::move(storage)) {}

engine::Result<void> RewardsRepository::SaveReward(const core::Reward& reward) {
    auto waiting = GetRewardsOfType(reward.RewardType());
    if (!waiting)
        return waiting.Error();
    if (waiting.Value().size() >= LimitOf(reward.RewardType()))
        return {};
    return storage_->Write({kFolder, engine::SaveStorage::FileName(reward.Guid(), kExtension)},
                           RewardRecord(), StoredReward::Of(reward));
}

engine::Result<std::vector<core::Reward>> RewardsRepository::GetRewardsOfType(core::RewardType type) const {
    auto stored = storage_->ReadFolder(kFolder, RewardRecord(), engine::UnreadableFile::Fail);
    if (!stored)
        return stored.Error();
    std::vector<core::Reward> rewards;
    for (const auto& each : stored.Value()) {
        if (each.rewardType == type)
            rewards.push_back(each.Restored());
    }
    return rewards;
}

}  // namespace tarnwell::progress
