#pragma once
// A pre-filled inventory slot: the template key of its item and the records the new item is
// initialised from.

#include "core/saves/IInventoryItemMetadata.h"

#include <memory>
#include <string>
#include <vector>

namespace tarnwell::core {

class ISlotData {
public:
    virtual ~ISlotData() = default;
    /// Template key of the slot's item; empty leaves the slot empty.
    [[nodiscard]] virtual const std::string& PrefabName() const = 0;
    virtual void SetPrefabName(std::string prefabName) = 0;
    [[nodiscard]] virtual const std::vector<std::shared_ptr<IInventoryItemMetadata>>& MetaData() const = 0;
    virtual void SetMetaData(std::vector<std::shared_ptr<IInventoryItemMetadata>> metaData) = 0;
};

}  // namespace tarnwell::core
