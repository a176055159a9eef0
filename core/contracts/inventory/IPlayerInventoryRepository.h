#pragma once
// The player save as the game reaches it: money, gems, purchases, received items, the loadout and
// ammunition counts. One cached record per scene, shared by every caller, who may change it in
// place before asking for a save. Money, gems, purchases, received weapons and ammunition and
// loadout changes are written at once; ammunition counts and carried-item records within 3 s.
// An unreadable save makes every operation that reads it throw the read's error; the file is
// kept as it is.

#include "core/contracts/inventory/IInventory.h"
#include "core/contracts/inventory/IInventoryItem.h"
#include "core/contracts/inventory/IOrdnanaceInventoryItem.h"
#include "core/contracts/inventory/InteractionResult.h"
#include "core/saves/IPurchasable.h"
#include "core/saves/PlayerInventoryData.h"

#include <memory>
#include <string_view>

namespace tarnwell::core {

class IPlayerInventoryRepository {
public:
    virtual ~IPlayerInventoryRepository() = default;

    /// Adds the amount (negative pays; no lower bound) to Money, writes at once and raises
    /// MoneyUpdated, also for 0.
    virtual void UpdateCoins(float money) = 0;
    /// The same for Gems and GemsUpdated.
    virtual void UpdateGems(float gems) = 0;
    /// Buys a weapon or an ammunition stock: AlreadyOwned, WeaponNotOwnedForOrdnance or
    /// InsuficientFunds change nothing; Success otherwise (also for no item or other items, which
    /// change nothing). A purchase whose write fails throws the write's error with the save as
    /// it was before (nothing charged, nothing added).
    virtual InteractionResult PurchaseItem(const std::shared_ptr<IInventoryItem>& inventoryItem,
                                           const IPurchasable& purchasable) = 0;
    /// The cached record, read from the file and completed with defaults on first use; a new
    /// save when there is no file.
    virtual std::shared_ptr<PlayerInventoryData> GetPlayerInventoryData() = 0;
    /// Equips by template name: ItemAlreadyEquiped, or Success and a write.
    virtual InteractionResult AddToActiveLoadout(const IInventoryItem& inventoryItem) = 0;
    /// Unequips by template name: ItemNotEquiped, or Success and a write.
    virtual InteractionResult RemoveFromActiveLoadout(const IInventoryItem& inventoryItem) = 0;
    /// Copies the carried items' records into the save; written within 3 s.
    virtual void UpdateActiveLoadout(const IInventory& inventory) = 0;
    /// A new stock rebuilt from the save, or none when the player owns no such stock.
    virtual std::shared_ptr<IOrdnanaceInventoryItem> GetOrdnance(std::string_view ordnanceName) = 0;
    /// Stores an owned stock's records, written within 3 s; an unowned stock changes nothing.
    virtual void UpdateOrdnance(const IOrdnanaceInventoryItem& ordnance) = 0;
    /// Makes the record the cached one and marks it changed; forced, writes it at once (a failed
    /// write throws and leaves it changed).
    virtual void SaveInventory(std::shared_ptr<PlayerInventoryData> inventoryData, bool forcePersist) = 0;
    /// Takes an item the player received (a pickup, a reward, a chest's content); always Success.
    virtual InteractionResult AddItem(const std::shared_ptr<IInventoryItem>& inventoryItem) = 0;
};

}  // namespace tarnwell::core
