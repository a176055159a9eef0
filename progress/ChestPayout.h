#pragma once
// Paying out an opened chest: its money and gems credited, its weapons given as owned items, the
// chest removed, in one step that lands whole or not at all.
//
// The step is recorded first in a payout record ("chestpayouts/<identifier>.payout": the balances
// before and after and the items given), then the player save is written once, then the chest
// file and the record are deleted. A process that dies in between leaves the record; the next
// scene's start reads it against the player save: when the save holds the credit the chest is
// removed, otherwise the chest stays to be opened again. A chest without its file pays nothing,
// so a chest is never paid twice and never lost.

#include "core/config/IPrefabConfigurationProvider.h"
#include "core/contracts/inventory/IInventoryItemFactoryFacade.h"
#include "core/contracts/inventory/IPlayerInventoryRepository.h"
#include "core/contracts/progress/IChestRepository.h"
#include "core/events/IEventManager.h"
#include "engine/di/Hooks.h"
#include "engine/di/Inject.h"
#include "engine/io/SaveStorage.h"
#include "engine/log/Result.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tarnwell::progress {

/// One entry of a chest's loot list as it is paid.
struct ChestLoot {
    enum class Kind { Money, Gems, Item };
    Kind kind = Kind::Item;
    /// The entry as listed ("150.money", "Rifle.weapon").
    std::string entry;
    /// For money and gems: the amount times the chest's multiplier (at least 1).
    float amount = 0.0f;
};

class ChestPayout final : public engine::IInitializable {
public:
    static constexpr const char* kFolder = "chestpayouts";

    using Inject = engine::Deps<core::IChestRepository, core::IPlayerInventoryRepository,
                                core::IInventoryItemFactoryFacade, core::IPrefabConfigurationProvider,
                                core::IEventManager, engine::SaveStorage>;
    ChestPayout(std::shared_ptr<core::IChestRepository> chests,
                std::shared_ptr<core::IPlayerInventoryRepository> inventory,
                std::shared_ptr<core::IInventoryItemFactoryFacade> itemFactory,
                std::shared_ptr<core::IPrefabConfigurationProvider> configurations,
                std::shared_ptr<core::IEventManager> eventManager,
                std::shared_ptr<engine::SaveStorage> storage);

    /// Settles what an interrupted payout left (Recover).
    void Initialize() override;

    /// The loot of a chest template with `multiplier` applied, in list order; an entry whose
    /// amount is not a number is left out with a warning. Empty without the chest's settings.
    [[nodiscard]] std::vector<ChestLoot> LootOf(const std::string& chestPrefabName,
                                                std::int32_t multiplier) const;
    /// Pays the chest out and removes it. NotFound, and nothing paid, when its file is gone
    /// (collected already); the reason of any write that failed, with nothing paid.
    [[nodiscard]] engine::Result<void> Pay(const core::Chest& chest);
    /// Settles every payout record left by a process that died during Pay.
    void Recover();

    /// Tests only: called between the steps of Pay (1: record written, 2: save written, 3: chest
    /// removed), where a dying process would stop.
    std::function<void(int step)> stepHook;

private:
    void Step(int step) const;
    void Announce(float money, float gems, const std::vector<std::string>& items) const;

    std::shared_ptr<core::IChestRepository> chests_;
    std::shared_ptr<core::IPlayerInventoryRepository> inventory_;
    std::shared_ptr<core::IInventoryItemFactoryFacade> itemFactory_;
    std::shared_ptr<core::IPrefabConfigurationProvider> configurations_;
    std::shared_ptr<core::IEventManager> eventManager_;
    std::shared_ptr<engine::SaveStorage> storage_;
};

}  // namespace tarnwell::progress
