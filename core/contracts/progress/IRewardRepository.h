#pragma once
// The rewards waiting to be paid out, one "rewards/<identifier>.reward" save file each, at most
// one Instant, one Scheduled and kMaxAdRewarded AdRewarded at a time. No cache: every call reads
// the folder anew. A file that cannot be read is moved aside with a warning, so that it never
// hides the rewards beside it. Frame thread only.

#include "core/saves/Reward.h"
#include "core/saves/RewardType.h"
#include "engine/log/Result.h"

#include <cstddef>
#include <vector>

namespace tarnwell::core {

class IRewardRepository {
public:
    static constexpr std::size_t kMaxAdRewarded = 10;

    virtual ~IRewardRepository() = default;

    /// Stores the reward unless its kind is full (a refusal is no error and writes nothing).
    [[nodiscard]] virtual engine::Result<void> SaveReward(const Reward& reward) = 0;
    /// Every file in the folder; 0 without a folder.
    [[nodiscard]] virtual std::size_t NumberOfRewards() const = 0;
    [[nodiscard]] virtual engine::Result<std::size_t> NumberOfRewardsOfType(RewardType type) const = 0;
    /// Every readable stored reward, in the folder's order; empty without a folder.
    [[nodiscard]] virtual engine::Result<std::vector<Reward>> GetRewardList() const = 0;
    /// NotFound or Unreadable when that reward cannot be read.
    [[nodiscard]] virtual engine::Result<Reward> GetSingleReward(const engine::Guid& id) const = 0;
    /// The stored rewards of that kind, in the folder's order.
    [[nodiscard]] virtual engine::Result<std::vector<Reward>> GetRewardsOfType(RewardType type) const = 0;
    /// Deletes the reward's file; a missing file is no error.
    [[nodiscard]] virtual engine::Result<void> RemoveReward(const IReward& reward) = 0;
    /// Deletes the folder with every reward in it; a missing folder is no error.
    [[nodiscard]] virtual engine::Result<void> ClearAll() = 0;
};

}  // namespace tarnwell::core
