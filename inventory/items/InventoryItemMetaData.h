#pragma once
// An item record without a writer: both values stay empty. Never saved.

#include "core/saves/IInventoryItemMetadata.h"

#include <string>

namespace tarnwell::inventory {

class InventoryItemMetaData final : public core::IInventoryItemMetadata {
public:
    [[nodiscard]] std::string Label() const override { return label_; }
    [[nodiscard]] std::string PrefabName() const override { return prefabName_; }

private:
    std::string label_;
    std::string prefabName_;
};

}  // namespace tarnwell::inventory
