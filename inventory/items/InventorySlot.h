#pragma once
// One slot of a slot inventory. A slot owns nothing it can free: its item is shared.

#include "core/contracts/inventory/IInventorySlot.h"

#include <memory>
#include <optional>

namespace tarnwell::inventory {

class InventorySlot final : public core::IInventorySlot {
public:
    [[nodiscard]] std::shared_ptr<core::IInventoryItem> Item() const override { return item_; }
    void SetItem(std::shared_ptr<core::IInventoryItem> item) override { item_ = std::move(item); }
    [[nodiscard]] std::optional<core::ItemMetadataList> ItemMetaData() const override;
    [[nodiscard]] float Count() const override { return count_; }
    void SetCount(float count) override { count_ = count; }
    [[nodiscard]] bool IsEmpty() const override { return item_ == nullptr; }
    bool Add(std::shared_ptr<core::IInventoryItem> item) override;
    void Clear() override;

private:
    float count_ = 0;
    std::shared_ptr<core::IInventoryItem> item_;
};

}  // namespace tarnwell::inventory
