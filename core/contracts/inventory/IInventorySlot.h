#pragma once
// One slot of a slot inventory: one item and a count. Stacking goes into the item, so the count
// is in practice 0 or 1.

#include "core/contracts/inventory/IInventoryItem.h"

#include <memory>
#include <optional>

namespace tarnwell::core {

class IInventorySlot {
public:
    virtual ~IInventorySlot() = default;

    [[nodiscard]] virtual std::shared_ptr<IInventoryItem> Item() const = 0;
    virtual void SetItem(std::shared_ptr<IInventoryItem> item) = 0;
    /// The held item's records; none (not an empty list) when the slot is empty.
    [[nodiscard]] virtual std::optional<ItemMetadataList> ItemMetaData() const = 0;
    [[nodiscard]] virtual float Count() const = 0;
    virtual void SetCount(float count) = 0;
    /// True when no item is held; the count is not consulted.
    [[nodiscard]] virtual bool IsEmpty() const = 0;
    /// An occupied slot stacks the item into the held one; an empty slot takes it, count + 1.
    /// False when nothing was taken (a held item that does not stack it), so that the caller can
    /// offer the item elsewhere instead of losing it.
    virtual bool Add(std::shared_ptr<IInventoryItem> item) = 0;
    /// Count 0, no item.
    virtual void Clear() = 0;
};

}  // namespace tarnwell::core
