#pragma once
// The commands an item offers its wielder, and the slot-change command of the interface's slot
// buttons. Each executes with the slot concerned and does nothing when what it needs is missing.

#include "core/commands/CommandBase.h"
#include "core/config/IPrefabConfiguration.h"
#include "core/contracts/inventory/IInventory.h"
#include "core/contracts/inventory/IPlayerInventoryRepositoryProxy.h"
#include "core/prefabs/IGamePrefabRepository.h"
#include "inventory/items/InventoryCommand.h"

#include <any>
#include <memory>

namespace tarnwell::inventory {

/// Makes a slot active. Verb: the empty text.
class ActiveSlotChangeCommand final : public InventoryCommand<std::any> {
public:
    /// `inventory` must be a scene component; it is kept as a handle.
    explicit ActiveSlotChangeCommand(core::IInventory& inventory);
    /// A slot becomes active; anything else does nothing.
    void Execute(std::any payload) override;

private:
    void ExecuteAny(std::any param) override { Execute(std::move(param)); }
    engine::Handle<engine::Component> inventory_;
};

/// Fires the slot's wielded item. Verb "Trigger"; enabled.
class FireCommand final : public InventoryCommand<std::shared_ptr<core::IInventorySlot>> {
public:
    FireCommand(std::shared_ptr<core::IGamePrefabRepository> gamePrefabRepository,
                const core::IPrefabConfiguration* prefabConfiguration,
                engine::Handle<engine::GameObject> wielder);
    void Execute(std::shared_ptr<core::IInventorySlot> slot) override;

private:
    void ExecuteAny(std::any param) override { Execute(SlotOf(param)); }
    std::shared_ptr<core::IGamePrefabRepository> gamePrefabRepository_;
    const core::IPrefabConfiguration* prefabConfiguration_;
    engine::Handle<engine::GameObject> wielder_;
};

/// Drops the slot's item through the wielder's inventory. Verb "Drop".
class ItemDropCommand final : public InventoryCommand<std::shared_ptr<core::IInventorySlot>> {
public:
    explicit ItemDropCommand(engine::Handle<engine::GameObject> wielder);
    void Execute(std::shared_ptr<core::IInventorySlot> slot) override;

private:
    void ExecuteAny(std::any param) override { Execute(SlotOf(param)); }
    engine::Handle<engine::GameObject> wielder_;
};

/// Uses the slot's wielded item. Verb "Use".
class ItemUseCommand final : public InventoryCommand<std::shared_ptr<core::IInventorySlot>> {
public:
    explicit ItemUseCommand(engine::Handle<engine::GameObject> wielder);
    void Execute(std::shared_ptr<core::IInventorySlot> slot) override;

private:
    void ExecuteAny(std::any param) override { Execute(SlotOf(param)); }
    engine::Handle<engine::GameObject> wielder_;
};

/// Reloads the slot's weapon from the player's stock of its ammunition. Verb "Reload"; always
/// enabled. Only the player's own weapons reload from the player's save: for any other wielder
/// the command does nothing.
class ReloadCommand final : public core::CommandBase<std::shared_ptr<core::IInventorySlot>> {
public:
    ReloadCommand(std::shared_ptr<core::IPlayerInventoryRepositoryProxy> inventoryRepository,
                  engine::Handle<engine::GameObject> wielder);

protected:
    void ExecuteCommand(std::shared_ptr<core::IInventorySlot> slot) override;

private:
    std::shared_ptr<core::IPlayerInventoryRepositoryProxy> inventoryRepository_;
    engine::Handle<engine::GameObject> wielder_;
};

}  // namespace tarnwell::inventory
