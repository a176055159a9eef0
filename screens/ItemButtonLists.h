#pragma once
// The buttons of the loadout and store grids, shared by the loadout screen, the store screen and
// the main menu's two views: one equip command per owned item and one purchase command per
// article, each with a 64 x 64 thumbnail, a message ("Equipped", "Owned") and a small panel of
// counts ("12 / 60", "30") or of the price beside its currency.

#include "core/commands/ICommand.h"
#include "core/config/IPrefabConfigurationProvider.h"
#include "core/contracts/inventory/IInventoryItemFactory.h"
#include "core/contracts/inventory/IPlayerInventoryRepository.h"
#include "core/contracts/progress/IStoreManager.h"
#include "core/contracts/ui/IGuiStrategy.h"
#include "core/contracts/ui/ISnapshotFactory.h"
#include "core/contracts/ui/IUserInterfaceStyleFacade.h"
#include "core/events/IEventManager.h"
#include "core/saves/PlayerInventoryData.h"
#include "core/settings/WeaponSettings.h"
#include "engine/scene/Handle.h"
#include "engine/time/Task.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tarnwell::screens {

struct ItemButtonServices {
    std::shared_ptr<core::IPlayerInventoryRepository> inventoryRepository;
    std::shared_ptr<core::IInventoryItemFactory> itemFactory;
    std::shared_ptr<core::IEventManager> eventManager;
    std::shared_ptr<core::IUserInterfaceStyleFacade> styleFacade;
    std::shared_ptr<core::ISnapshotFactory> snapshots;
    std::shared_ptr<core::IPrefabConfigurationProvider> configProvider;
    std::shared_ptr<core::IGuiStrategy> guiStrategy;
};

class ItemButtonLists {
public:
    static constexpr int kThumbnailSize = 64;
    static constexpr const char* kEquipVerb = "EquipItem";
    static constexpr const char* kBuyVerb = "BuyItem";
    static constexpr const char* kMoneyPicture = "500.money";
    static constexpr const char* kGemsPicture = "1.gems";

    explicit ItemButtonLists(ItemButtonServices services) : services_(std::move(services)) {}

    /// One equip command per owned item of the save, in the order they were bought, acting on
    /// `character`'s inventory; "Equipped" on those in the save's loadout.
    [[nodiscard]] core::Commands EquipCommands(const core::PlayerInventoryData& save,
                                               engine::Handle<engine::GameObject> character) const;
    /// One purchase command per article, one article a frame, "Owned" on the non-consumable ones
    /// the save holds; `loadingText` hears "Processing data for purchasable: <name>" for each.
    /// An empty store ends at once. `save` and `out` must outlive the task.
    [[nodiscard]] engine::Task PurchaseCommands(core::IStoreManager& store,
                                                const core::PlayerInventoryData& save,
                                                std::function<void(std::string)> loadingText,
                                                core::Commands& out) const;

    /// A weapon's ammunition thumbnail and "<held> / <in stock>"; empty for a melee weapon, one
    /// without weapon settings or one whose first record is not a weapon's.
    [[nodiscard]] engine::GameObject& GetRichDescription(const std::string& item,
                                                         const core::InventoryEntries* inventoryItems) const;
    /// An ammunition stock's count; empty for a count of -1 or a first record of another kind.
    [[nodiscard]] engine::GameObject& GetRichOrdnanceDescription(
        const std::string& item, const core::InventoryEntries* inventoryItems) const;
    /// The rounds in stock of the weapon's ammunition: 0 without an entry or a stock record.
    [[nodiscard]] static int GetWeaponOrdnance(const core::InventoryEntries* inventoryItems,
                                               const core::WeaponSettings& weaponSettings);
    /// The currency's thumbnail and the price ("500", "2.5").
    [[nodiscard]] engine::GameObject& GetRichPurchasableDescription(
        const core::IPurchasable& purchasable) const;

    /// The "Gems" and "Money" buttons of a money panel, tapped to no effect: their pictures and
    /// balances come from their button template's configuration.
    static void AddBalanceButtons(core::IGuiStrategy& guiStrategy, engine::GameObject& panel, float height,
                                  float gemsWidth, float moneyWidth);

private:
    [[nodiscard]] engine::GameObject& DescriptionPanel() const;
    [[nodiscard]] core::Picture Thumbnail(const std::string& name) const;
    void AddPicture(engine::GameObject& panel, const std::string& name) const;
    void AddText(engine::GameObject& panel, const std::string& text) const;
    /// A fresh item of the name initialised from its saved records.
    [[nodiscard]] std::shared_ptr<core::IInventoryItem> SavedItem(
        const std::string& name, const core::InventoryEntries* inventoryItems) const;

    ItemButtonServices services_;
};

}  // namespace tarnwell::screens
