#pragma once
// The rewards waiting to be paid out, one "rewards/<identifier>.reward" save file each, at most
// one Instant, one Scheduled and kMaxAdRewarded AdRewarded at a time. No cache. Frame thread only.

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
    /// The stored rewards of that kind, in the folder's order; the reason when one is unreadable.
    [[nodiscard]] virtual engine::Result<std::vector<Reward>> GetRewardsOfType(RewardType type) const = 0;
};

}  // namespace tarnwell::core
