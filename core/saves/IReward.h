#pragma once
// The read-only view of a pending reward.

#include "core/saves/DateTime.h"
#include "core/saves/RewardType.h"
#include "engine/io/Guid.h"

#include <string>

namespace tarnwell::core {

class IReward {
public:
    virtual ~IReward() = default;
    [[nodiscard]] virtual const engine::Guid& Guid() const = 0;
    /// Template key of what the reward gives, for example "500.money".
    [[nodiscard]] virtual const std::string& PrefabName() const = 0;
    /// When the reward was stored.
    [[nodiscard]] virtual DateTime RedeemTime() const = 0;
    [[nodiscard]] virtual tarnwell::core::RewardType RewardType() const = 0;
};

}  // namespace tarnwell::core
