#pragma once
// An item of a slot inventory: a weapon, an ammunition stock, a wallet or a plain item. Items are
// shared by reference between slots, the factory's callers, commands and events.

#include "core/commands/IApplicationCommand.h"
#include "core/config/IPrefabConfiguration.h"
#include "core/saves/IInventoryItemMetadata.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

#include <memory>
#include <string>
#include <vector>

namespace tarnwell::core {

class IInventorySlot;
class IOrdnanaceInventoryItem;

/// The commands an item offers; a button executes one with the slot concerned.
using SlotCommand = IApplicationCommand<std::shared_ptr<IInventorySlot>>;

class IInventoryItem {
public:
    virtual ~IInventoryItem() = default;

    /// The configuration of the item's template; none when the name has no configuration.
    [[nodiscard]] virtual const IPrefabConfiguration* ItemConfiguration() const = 0;
    /// Display name.
    [[nodiscard]] virtual const std::string& Name() const = 0;
    /// The item's scene object while it is wielded (or the object it was picked up from).
    [[nodiscard]] virtual engine::Handle<engine::GameObject> GameObject() const = 0;
    virtual void SetGameObject(engine::Handle<engine::GameObject> gameObject) = 0;
    /// The template key "<Name>.<kind>": of the item's configuration and of its saved records.
    [[nodiscard]] virtual const std::string& PrefabName() const = 0;
    virtual void SetPrefabName(std::string prefabName) = 0;

    /// The item's records, made anew on each call.
    [[nodiscard]] virtual ItemMetadataList GetMetaData() const = 0;
    /// The commands the item offers its wielder.
    [[nodiscard]] virtual std::vector<std::shared_ptr<SlotCommand>> GetCommands(
        engine::Handle<engine::GameObject> wielder) = 0;
    /// Takes another item into this one (stacking); false when nothing was taken.
    virtual bool Add(const std::shared_ptr<IInventoryItem>& item) = 0;
    /// Takes another item's amount out of this one.
    virtual void Remove(const std::shared_ptr<IInventoryItem>& item) = 0;
    /// Whether Add would take the item; decides which slot an added item goes to.
    [[nodiscard]] virtual bool CanTake(const IInventoryItem& item) const = 0;
    /// Rebuilds the item's state from records.
    virtual void InitialiseFromMetaData(const ItemMetadataList& records) = 0;
    /// Reloads from an ammunition stock and returns what is left of it.
    virtual std::shared_ptr<IOrdnanaceInventoryItem> Reload(
        std::shared_ptr<IOrdnanaceInventoryItem> ordnance) = 0;
};

}  // namespace tarnwell::core
