/*
 * Builds wheel entries from inventory slots and reads the label text of a slot.
 */
#include "ui/hud/RadialMenuItem.h"

namespace tarnwell::ui {
namespace {

constexpr int kThumbnailSize = 64;

}  // namespace

std::optional<RadialMenuItem> MakeRadialMenuItem(size_t index, const core::IInventorySlot* slot,
                                                 core::ISnapshotFactory* snapshots) {
    // A missing slot and a slot without an item both end as no entry.
    const std::shared_ptr<core::IInventoryItem> item = slot != nullptr ? slot->Item() : nullptr;
    if (item == nullptr)
        return std::nullopt;
    RadialMenuItem entry;
    // The key keeps the slot's own position, so skipped empty slots leave gaps: with slots 0 and 2
    // filled the keys are "0" and "2".
    entry.key = std::to_string(index);
    if (snapshots != nullptr)
        entry.icon = snapshots->CreateSnapshot(item->PrefabName(), kThumbnailSize, kThumbnailSize);
    entry.buttonInfo = std::make_shared<engine::RadialButtonInfo>();
    entry.buttonInfo->icon = entry.icon;
    entry.buttonInfo->key = entry.key;
    entry.buttonInfo->name = item->Name();
    return entry;
}

std::string FirstRecordLabel(const core::IInventorySlot& slot) {
    // Only the first record counts: if it is null the label is empty, even when later records
    // exist.
    const auto records = slot.ItemMetaData();
    if (!records || records->empty() || records->front() == nullptr)
        return {};
    return records->front()->Label();
}

}  // namespace tarnwell::ui
