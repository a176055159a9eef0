#pragma once
// Makes every inventory item from its template key, by kind, in this order: a wallet for money
// and gems, a weapon, an ammunition stock, else a plain item. It keeps nothing: every call makes
// a new item.

#include "core/config/IPrefabConfigurationProvider.h"
#include "core/contracts/inventory/IInventoryItemFactory.h"
#include "core/contracts/inventory/IPlayerInventoryRepositoryProxy.h"
#include "core/events/IEventManager.h"
#include "core/prefabs/IGamePrefabRepository.h"
#include "engine/di/Inject.h"

#include <memory>

namespace tarnwell::inventory {

class InventoryItemFactory final : public core::IInventoryItemFactory {
public:
    using Inject = engine::Deps<core::IGamePrefabRepository, core::IPrefabConfigurationProvider,
                                core::IPlayerInventoryRepositoryProxy, core::IPrefabConfigurationProvider,
                                core::IEventManager>;

    InventoryItemFactory(std::shared_ptr<core::IGamePrefabRepository> repository,
                         std::shared_ptr<core::IPrefabConfigurationProvider> config,
                         std::shared_ptr<core::IPlayerInventoryRepositoryProxy> inventoryRepository,
                         std::shared_ptr<core::IPrefabConfigurationProvider> configurationProvider,
                         std::shared_ptr<core::IEventManager> eventManager);

    /// A wallet made from an object reuses the object's content; a weapon made from an object
    /// takes the object's ammunition as its records and keeps the object. Records are used by
    /// weapons only.
    [[nodiscard]] std::shared_ptr<core::IInventoryItem> Create(
        std::string_view inventoryItemPrefabName, engine::GameObject* itemGameObject,
        const core::ItemMetadataList& metadata) override;

private:
    [[nodiscard]] std::shared_ptr<core::IInventoryItem> CreateWalletItem(
        std::string_view name, engine::GameObject* object, const core::IPrefabConfiguration* config) const;
    [[nodiscard]] std::shared_ptr<core::IInventoryItem> CreateWeaponItem(
        std::string_view name, engine::GameObject* object, const core::IPrefabConfiguration* config,
        const core::ItemMetadataList& metadata) const;
    [[nodiscard]] static std::shared_ptr<core::IInventoryItem> CreateAmmoItem(
        std::string_view name, const core::IPrefabConfiguration* config);
    [[nodiscard]] static std::shared_ptr<core::IInventoryItem> CreateDefaultItem(
        std::string_view name, const core::IPrefabConfiguration* config);

    std::shared_ptr<core::IGamePrefabRepository> repository_;
    std::shared_ptr<core::IPrefabConfigurationProvider> config_;
    std::shared_ptr<core::IPlayerInventoryRepositoryProxy> inventoryRepository_;
    std::shared_ptr<core::IPrefabConfigurationProvider> configurationProvider_;
    std::shared_ptr<core::IEventManager> eventManager_;
};

}  // namespace tarnwell::inventory
