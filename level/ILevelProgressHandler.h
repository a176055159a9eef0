#pragma once
// The figures of the level being played, for the result dialogs.

#include "core/contracts/inventory/IInventoryItem.h"
#include "core/saves/WeaponStatistic.h"
#include "core/settings/UIValues.h"

#include <memory>
#include <optional>
#include <vector>

namespace tarnwell::level {

class ILevelProgressHandler {
public:
    virtual ~ILevelProgressHandler() = default;
    /// Shots, hits, damage and kills per weapon, in the order the weapons were first used.
    [[nodiscard]] virtual std::vector<core::WeaponStatistic> GetLevelWeaponStatistics() const = 0;
    /// The level-end figures, computed (and saved) at the first request when the level did not
    /// complete; the same figures afterwards.
    [[nodiscard]] virtual core::UIValues GetLevelCompletionStats() = 0;
    /// The player's items about a second into the level, an empty slot as none; none before.
    [[nodiscard]] virtual const std::optional<std::vector<std::shared_ptr<core::IInventoryItem>>>&
    GetInitialInventory() const = 0;
};

}  // namespace tarnwell::level
