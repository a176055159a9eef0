#pragma once
// The record of an ammunition stock, as the items read it.

#include "core/saves/IInventoryItemMetadata.h"

#include <cstdint>

namespace tarnwell::core {

class IIOrdnanaceInventoryItemMetadata : public IInventoryItemMetadata {
public:
    /// Rounds; -1 means unlimited.
    [[nodiscard]] virtual std::int32_t OrdnanceCount() const = 0;
    virtual void SetOrdnanceCount(std::int32_t count) = 0;
};

}  // namespace tarnwell::core
