/*
 * Stores a slot's prefab name together with a list of shared item metadata, each readable and
 * replaceable on its own through ISlotData. A default-made slot has an empty name and an empty
 * list.
 */
#pragma once

#include "core/saves/ISlotData.h"

#include <utility>

namespace tarnwell::core {

class SlotData final : public ISlotData {
public:
    SlotData() = default;
    SlotData(std::string prefabName, std::vector<std::shared_ptr<IInventoryItemMetadata>> metaData)
        : prefabName_(std::move(prefabName)), metaData_(std::move(metaData)) {}

    [[nodiscard]] const std::string& PrefabName() const override { return prefabName_; }
    void SetPrefabName(std::string prefabName) override { prefabName_ = std::move(prefabName); }
    [[nodiscard]] const std::vector<std::shared_ptr<IInventoryItemMetadata>>& MetaData() const override {
        return metaData_;
    }
    // Replaces the whole list and does not append. References to elements of the old list,
    // obtained through MetaData, must not be used afterwards.
    void SetMetaData(std::vector<std::shared_ptr<IInventoryItemMetadata>> metaData) override {
        metaData_ = std::move(metaData);
    }

private:
    std::string prefabName_;
    std::vector<std::shared_ptr<IInventoryItemMetadata>> metaData_;
};

}  // namespace tarnwell::core
