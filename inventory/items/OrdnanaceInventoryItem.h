#pragma once
// A stock of one kind of ammunition: a template name and a count that may go below zero. A count
// of -1 is an unlimited stock.

#include "core/contracts/inventory/IOrdnanaceInventoryItem.h"
#include "inventory/items/InventoryItem.h"

#include <cstdint>
#include <string>

namespace tarnwell::inventory {

class OrdnanaceInventoryItem final : public InventoryItem, public core::IOrdnanaceInventoryItem {
public:
    /// Name comes from the configuration's Name when it has one; the configuration may be none.
    OrdnanaceInventoryItem(std::string ordnancePrefabName, std::int32_t ordnanceCount,
                           const core::IPrefabConfiguration* itemConfig);

    [[nodiscard]] const std::string& OrdnancePrefabName() const override { return PrefabName(); }
    [[nodiscard]] std::int32_t OrdnanaceCount() const override { return ordnanaceCount_; }
    void SetOrdnanaceCount(std::int32_t count) override { ordnanaceCount_ = count; }

    /// Takes another stock of any name: adds its count (unlimited when either is).
    bool Add(const std::shared_ptr<core::IInventoryItem>& item) override;
    /// Subtracts another stock's count, no floor; an unlimited stock keeps -1.
    void Remove(const std::shared_ptr<core::IInventoryItem>& item) override;
    /// The count becomes the sum of the ammunition records' counts; no records change nothing.
    void InitialiseFromMetaData(const core::ItemMetadataList& records) override;
    /// One ammunition record with the current name and count.
    [[nodiscard]] core::ItemMetadataList GetMetaData() const override;

private:
    std::int32_t ordnanaceCount_;
};

}  // namespace tarnwell::inventory
