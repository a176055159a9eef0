#pragma once
// The slot inventory of an armed character (the holder): a fixed array of slots, at most one of
// them active, whose item is wielded as a scene object of its own at a configured bone.
//
// A wield goes: the interface callback, OnInventoryActiveSlotChanged, one fixed step, the new
// object, InventoryItemWielded. Adding never wields. A holder named "...player..." in the scene
// "Level" hands its loadout to the player save 1 s after it starts and then every 5 s.

#include "core/config/IPrefabConfigurationProvider.h"
#include "core/contracts/inventory/IInventory.h"
#include "core/contracts/inventory/IPlayerInventoryRepository.h"
#include "core/events/IEventManager.h"
#include "core/prefabs/IGamePrefabRepository.h"
#include "engine/di/Inject.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <glm/vec3.hpp>

#include "engine/log/Result.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tarnwell::inventory {

class Inventory final : public engine::Component, public core::IInventory {
public:
    static constexpr float kPersistDelay = 1.0f;
    static constexpr float kPersistInterval = 5.0f;

    using Inject = engine::Deps<core::IEventManager, core::IGamePrefabRepository,
                                core::IPrefabConfigurationProvider, core::IPlayerInventoryRepository>;
    Inventory(std::shared_ptr<core::IEventManager> eventManager,
              std::shared_ptr<core::IGamePrefabRepository> prefabRepository,
              std::shared_ptr<core::IPrefabConfigurationProvider> config,
              std::shared_ptr<core::IPlayerInventoryRepository> inventoryRepository);

    /// Starts the persistence timer for the player's holder in "Level".
    void Start() override;
    /// The player's pick-up of collectables it touches; a pick-up taken counts once, also when
    /// several of the player's colliders touch it before it is gone.
    void OnTriggerEnter(engine::Collider& other) override;

    [[nodiscard]] std::shared_ptr<core::IInventorySlot> ActiveInventorySlot() const override {
        return active_;
    }
    [[nodiscard]] const std::vector<std::shared_ptr<core::IInventorySlot>>& InventorySlots() const override {
        return slots_;
    }
    [[nodiscard]] bool IsWielding() const override { return isWielding_; }
    void SetIsWielding(bool wielding) override { isWielding_ = wielding; }
    [[nodiscard]] int NumItemSlots() const { return static_cast<int>(slots_.size()); }

    void DropItem(const std::shared_ptr<core::IInventorySlot>& slot) override;
    void Discard(const std::shared_ptr<core::IInventorySlot>& slot) override;
    void ActiveSlotChange(const std::shared_ptr<core::IInventorySlot>& slot) override;
    /// Stacks into a slot whose item takes it (the active slot first), else the first empty slot;
    /// ammunition and wallets go to the player save. False after "No available space.".
    bool AddInventoryItem(const std::shared_ptr<core::IInventoryItem>& item) override;
    void RemoveInventoryItem(const core::IInventoryItem& item) override;
    /// Logs "InventorySlot is null" for a none element and keeps the array as given.
    void Init(std::vector<std::shared_ptr<core::IInventorySlot>> slots) override;

    /// Hands the slot items' records to the player save.
    void PersistInventory();
    /// Called by the holder's melee animations at the strike.
    void Gesture();
    void BigGesture();

    /// The placement under `name` in `map`, else under "Default.<kind>"; NotFound with the message
    /// "Cannot locate spawn position config for:<name>" when neither is there (nothing logged).
    [[nodiscard]] static engine::Result<glm::vec3> GetVectorFromConfig(
        const std::map<std::string, glm::vec3>& map, const std::string& name);

private:
    engine::Task WeildItem(std::shared_ptr<core::IInventoryItem> item);
    /// The item's object at the configured bone; null for no item or no configuration, and after
    /// an error line for an item the holder has no placement for.
    engine::GameObject* SpawnObjectItem(const std::shared_ptr<core::IInventoryItem>& item);
    void UnWeildItem(const std::shared_ptr<core::IInventoryItem>& item, bool destroy);
    void StartWield(std::shared_ptr<core::IInventoryItem> item);
    void RaiseGesture(core::EventType type);
    void DestroyOrphans(const engine::GameObject& collected);

    std::vector<std::shared_ptr<core::IInventorySlot>> slots_;
    std::shared_ptr<core::IEventManager> eventManager_;
    std::shared_ptr<core::IGamePrefabRepository> prefabRepository_;
    std::shared_ptr<core::IPrefabConfigurationProvider> config_;
    std::shared_ptr<core::IPlayerInventoryRepository> inventoryRepository_;
    std::shared_ptr<core::IInventorySlot> active_;
    engine::TaskId wieldTask_{};
    bool isWielding_ = false;
    /// Pick-ups taken whose destruction is still due (they read as none once gone).
    std::vector<engine::Handle<engine::GameObject>> taken_;
};

}  // namespace tarnwell::inventory
