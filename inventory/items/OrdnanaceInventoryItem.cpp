/*
 * Keeps an ammunition count and merges, subtracts, restores and saves it. Restoring goes through
 * Add, so the rule for unlimited stocks holds for saved records just as it does for merged stocks.
 */
#include "inventory/items/OrdnanaceInventoryItem.h"

#include "core/saves/OrdnanceInventoryItemMetaData.h"

namespace tarnwell::inventory {
namespace {

constexpr std::int32_t kUnlimited = -1;

// The cast gives null both for a null item and for an item of another kind, so callers need one
// test.
const OrdnanaceInventoryItem* AsStock(const std::shared_ptr<core::IInventoryItem>& item) {
    return dynamic_cast<const OrdnanaceInventoryItem*>(item.get());
}

}  // namespace

OrdnanaceInventoryItem::OrdnanaceInventoryItem(std::string ordnancePrefabName, std::int32_t ordnanceCount,
                                               const core::IPrefabConfiguration* itemConfig)
    : InventoryItem(itemConfig), ordnanaceCount_(ordnanceCount) {
    SetPrefabName(std::move(ordnancePrefabName));
    // Several ammunition boxes carry no display name; they are still ammunition.
    if (itemConfig != nullptr && itemConfig->HasConfiguration(core::Config::Name))
        SetName(itemConfig->GetConfigurationValue<std::string>(core::Config::Name));
}

bool OrdnanaceInventoryItem::Add(const std::shared_ptr<core::IInventoryItem>& item) {
    const OrdnanaceInventoryItem* other = AsStock(item);
    if (other == nullptr)
        return false;
    // Unlimited stays unlimited, and taking an unlimited stock makes this one unlimited.
    if (ordnanaceCount_ == kUnlimited || other->ordnanaceCount_ == kUnlimited) {
        ordnanaceCount_ = kUnlimited;
    } else {
        // Two finite counts add up, 20 and 30 to 50, with no check that the names match.
        ordnanaceCount_ += other->ordnanaceCount_;
    }
    return true;
}

void OrdnanaceInventoryItem::Remove(const std::shared_ptr<core::IInventoryItem>& item) {
    const OrdnanaceInventoryItem* other = AsStock(item);
    if (other != nullptr && ordnanaceCount_ != kUnlimited)
        ordnanaceCount_ -= other->ordnanaceCount_;
}

void OrdnanaceInventoryItem::InitialiseFromMetaData(const core::ItemMetadataList& records) {
    if (records.empty())
        return;
    // The count from the constructor must go first, or it would be added to the saved one, and a
    // starting -1 would stay unlimited. A stock made with 30 and given records of 12 and 5 ends at
    // 17.
    ordnanaceCount_ = 0;
    for (const auto& record : records) {
        if (const auto* stock = dynamic_cast<const core::IIOrdnanaceInventoryItemMetadata*>(record.get())) {
            Add(std::make_shared<OrdnanaceInventoryItem>(stock->PrefabName(), stock->OrdnanceCount(),
                                                         ItemConfiguration()));
        }
    }
}

core::ItemMetadataList OrdnanaceInventoryItem::GetMetaData() const {
    // An unlimited stock is written as -1, which InitialiseFromMetaData turns back into an
    // unlimited one.
    return {std::make_shared<core::OrdnanceInventoryItemMetaData>(PrefabName(), ordnanaceCount_)};
}

}  // namespace tarnwell::inventory
