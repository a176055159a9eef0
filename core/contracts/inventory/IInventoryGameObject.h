#pragma once
// The component on an item's scene object, wielded in a character's hand or lying in the level.
// The inventory and the item commands drive it; it swaps the wielder's animation clips, shows the
// item's preview visual, heals on use, fires (weapons) and runs the drop sequence.

#include "core/contracts/inventory/IInventoryItem.h"
#include "core/contracts/inventory/IInventorySlot.h"
#include "core/contracts/inventory/InventoryDropContext.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

#include <memory>

namespace tarnwell::core {

class IInventoryGameObject {
public:
    virtual ~IInventoryGameObject() = default;

    /// Reads the object's configuration.
    virtual void Init() = 0;
    /// Fires or strikes (weapons only); whether a shot happened shows only through WeaponFired.
    virtual void Trigger(engine::Handle<engine::GameObject> wielder,
                         std::shared_ptr<IInventorySlot> slot) = 0;
    /// Uses the item (heals the wielder after a short delay).
    virtual void Use(engine::Handle<engine::GameObject> weilder, std::shared_ptr<IInventorySlot> slot) = 0;
    /// The drop sequence: puts the slot's item down, lowers the slot's count, raises OnDropInventoryItem.
    virtual void Drop(engine::Handle<engine::GameObject> weilder, std::shared_ptr<IInventorySlot> slot,
                      bool animate, InventoryDropContext inventoryDropContext) = 0;
    /// The item has just been put into the wielder's hand.
    virtual void Weild(engine::Handle<engine::GameObject> weilder, std::shared_ptr<IInventoryItem> item) = 0;
    /// Raises the item to aim.
    virtual void Activate(engine::Handle<engine::GameObject> weilder,
                          std::shared_ptr<IInventoryItem> item) = 0;
    /// Lowers it.
    virtual void DeActivate(engine::Handle<engine::GameObject> weilder,
                            std::shared_ptr<IInventoryItem> item) = 0;
    /// Puts it away: the wielder's animator returns to the unarmed state.
    virtual void UnWeild(engine::Handle<engine::GameObject> weilder) = 0;
    /// True while the object readies itself; nothing fires meanwhile.
    [[nodiscard]] virtual bool IsWielding() const = 0;
    virtual void SetIsWielding(bool wielding) = 0;
    /// The preview visual is off.
    [[nodiscard]] virtual bool PreviewDissabled() const = 0;
    virtual void SetPreviewDissabled(bool dissabled) = 0;
    /// Switches the preview visual off.
    virtual void DissablePreview() = 0;
};

}  // namespace tarnwell::core
