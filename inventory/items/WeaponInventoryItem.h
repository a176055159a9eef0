#pragma once
// A weapon in an inventory slot. It holds its ammunition as stocks, one of them current (the one
// it fires and reloads), reloads from the player's stock up to its magazine size and saves one
// record per stock. An unlimited stock (-1) is never reloaded.

#include "core/config/IPrefabConfigurationProvider.h"
#include "core/contracts/inventory/IPlayerInventoryRepositoryProxy.h"
#include "core/contracts/inventory/IWeaponInventoryItem.h"
#include "core/events/IEventManager.h"
#include "core/prefabs/IGamePrefabRepository.h"
#include "inventory/items/AmmunitionList.h"
#include "inventory/items/InventoryItem.h"

#include <memory>
#include <optional>
#include <vector>

namespace tarnwell::inventory {

class WeaponInventoryItem final : public InventoryItem, public core::IWeaponInventoryItem {
public:
    /// Restores the ammunition from the records (see InitialiseFromMetaData).
    WeaponInventoryItem(std::shared_ptr<core::IGamePrefabRepository> gamePrefabRepository,
                        const core::IPrefabConfiguration* prefabConfiguration,
                        const core::ItemMetadataList& metaData,
                        std::shared_ptr<core::IPlayerInventoryRepositoryProxy> playerInventory,
                        std::shared_ptr<core::IPrefabConfigurationProvider> configurationProvider,
                        std::shared_ptr<core::IEventManager> eventManager);

    [[nodiscard]] const std::shared_ptr<AmmunitionList>& Ammunition() const { return ammunition_; }
    /// Shares another list, a weapon object's say; none is taken as an empty list.
    void SetAmmunition(std::shared_ptr<AmmunitionList> ammunition);
    [[nodiscard]] std::shared_ptr<core::IOrdnanaceInventoryItem> CurrentAmmunition() const override {
        return currentAmmunition_;
    }
    void SetCurrentAmmunition(std::shared_ptr<core::IOrdnanaceInventoryItem> current) {
        currentAmmunition_ = std::move(current);
    }

    /// Built on the first call and kept, with the first wielder bound. Throws the configuration
    /// error when the weapon has no WeaponSettings.
    [[nodiscard]] std::vector<std::shared_ptr<core::SlotCommand>> GetCommands(
        engine::Handle<engine::GameObject> wielder) override;
    /// A stock replaces the count of the held stock of its name, or is appended; either becomes
    /// current: true. Another weapon reloads this one from its current stock: true only when that
    /// weapon is left without rounds, so that a weapon with rounds left is not lost (it goes to
    /// another slot or stays where it lies). Anything else: false.
    bool Add(const std::shared_ptr<core::IInventoryItem>& item) override;
    /// Ammunition listing this weapon as compatible (exact name), or a weapon firing the same
    /// ammunition.
    [[nodiscard]] bool CanTake(const core::IInventoryItem& other) const override;
    /// One stock per weapon record, in record order (a repeated name keeps its last count); with
    /// no weapon record, the default ammunition (WeaponSettings' AmmoPrefab, count 0). The stock
    /// of the last record is current.
    void InitialiseFromMetaData(const core::ItemMetadataList& records) override;
    /// Fills the magazine from the stock and returns the stock with what is left: only while
    /// wielded, for compatible ammunition (case ignored), never for an unlimited stock on either
    /// side. Raises WeaponReloading when it reloads.
    std::shared_ptr<core::IOrdnanaceInventoryItem> Reload(
        std::shared_ptr<core::IOrdnanaceInventoryItem> from) override;
    /// One weapon record per stock, in list order but the current one last, so that a restore
    /// makes it current again.
    [[nodiscard]] core::ItemMetadataList GetMetaData() const override;

    /// Whether a weapon item has no rounds in any of its stocks (true for anything else).
    [[nodiscard]] static bool HoldsNoRounds(const core::IInventoryItem& item);

private:
    [[nodiscard]] std::shared_ptr<core::IOrdnanaceInventoryItem> Find(
        const std::string& ordnancePrefabName) const;
    [[nodiscard]] std::shared_ptr<core::IOrdnanaceInventoryItem> DefaultAmmunition() const;
    void RaiseReloading() const;

    std::shared_ptr<core::IGamePrefabRepository> gamePrefabRepository_;
    std::shared_ptr<core::IPlayerInventoryRepositoryProxy> playerInventory_;
    std::shared_ptr<core::IPrefabConfigurationProvider> configurationProvider_;
    std::shared_ptr<core::IEventManager> eventManager_;
    std::optional<std::vector<std::shared_ptr<core::SlotCommand>>> commands_;
    std::shared_ptr<AmmunitionList> ammunition_ = std::make_shared<AmmunitionList>();
    std::shared_ptr<core::IOrdnanaceInventoryItem> currentAmmunition_;
};

}  // namespace tarnwell::inventory
