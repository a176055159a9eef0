/*
 * Stores each reward in a file of its own and answers queries from the folder's current content.
 * Counting by type, filtering by type and the limit check before a save all go through
 * GetRewardList(), so each of them decodes the listed files and may move a damaged one aside.
 */
#include "progress/RewardsRepository.h"

#include "engine/log/Log.h"
#include "progress/DamagedSaveFile.h"
#include "progress/SavedRecords.h"

#include <utility>

namespace tarnwell::progress {
namespace {

constexpr const char* kExtension = "reward";

// How many rewards of a kind may wait at once.
std::size_t LimitOf(core::RewardType type) {
    return type == core::RewardType::AdRewarded ? core::IRewardRepository::kMaxAdRewarded : 1;
}

// The name depends only on the identifier and the fixed extension, so saving, reading and removing
// the same reward all meet at one file.
engine::SaveFile FileOf(const engine::Guid& id) {
    return {RewardsRepository::kFolder, engine::SaveStorage::FileName(id, kExtension)};
}

}  // namespace

RewardsRepository::RewardsRepository(std::shared_ptr<engine::SaveStorage> storage)
    : storage_(std::move(storage)) {}

engine::Result<void> RewardsRepository::SaveReward(const core::Reward& reward) {
    auto waiting = NumberOfRewardsOfType(reward.RewardType());
    if (!waiting)
        return waiting.Error();
    // At the limit the reward is not written, yet the result is a success, so callers cannot tell
    // the two apart. For a type with a limit of 1 and one reward waiting, 1 >= 1 holds and the
    // second is left out.
    if (waiting.Value() >= LimitOf(reward.RewardType()))
        return {};
    return storage_->Write(FileOf(reward.Guid()), RewardRecord(), StoredReward::Of(reward));
}

// Counts listed files without decoding them, so a damaged file still counts here though
// GetRewardList() would leave it out. A failed listing gives 0.
std::size_t RewardsRepository::NumberOfRewards() const {
    auto files = storage_->List(kFolder);
    return files ? files.Value().size() : 0;
}

engine::Result<std::size_t> RewardsRepository::NumberOfRewardsOfType(core::RewardType type) const {
    auto rewards = GetRewardsOfType(type);
    if (!rewards)
        return rewards.Error();
    return rewards.Value().size();
}

engine::Result<std::vector<core::Reward>> RewardsRepository::GetRewardList() const {
    auto files = storage_->List(kFolder);
    if (!files)
        return files.Error();
    std::vector<core::Reward> rewards;
    for (const auto& file : files.Value()) {
        auto read = storage_->Read(file, RewardRecord());
        if (read) {
            rewards.push_back(read.Value().Restored());
            continue;
        }
        if (read.Error().code == engine::ErrorCode::NotFound)
            continue;  // gone since the listing
        // One damaged file must not keep every other reward from the player; one that cannot
        // even be moved is skipped where it lies.
        (void)SetAsideDamaged(*storage_, file, read.Error(), "RewardsRepository");
    }
    return rewards;
}

// Unlike GetRewardList(), this leaves a damaged file where it is and returns the read error,
// NotFound included, to the caller.
engine::Result<core::Reward> RewardsRepository::GetSingleReward(const engine::Guid& id) const {
    auto read = storage_->Read(FileOf(id), RewardRecord());
    if (!read)
        return read.Error();
    return read.Value().Restored();
}

engine::Result<std::vector<core::Reward>> RewardsRepository::GetRewardsOfType(core::RewardType type) const {
    auto all = GetRewardList();
    if (!all)
        return all.Error();
    std::vector<core::Reward> rewards;
    for (auto& each : all.Value()) {
        // The type is read before the move, and the source list is a local that is dropped on
        // return.
        if (each.RewardType() == type)
            rewards.push_back(std::move(each));
    }
    return rewards;
}

// Only the identifier is used; the other fields need not match the stored reward.
engine::Result<void> RewardsRepository::RemoveReward(const core::IReward& reward) {
    return storage_->Delete(FileOf(reward.Guid()));
}

engine::Result<void> RewardsRepository::ClearAll() {
    return storage_->DeleteFolder(kFolder);
}

}  // namespace tarnwell::progress
