#pragma once
// The ammunition loaded in a weapon of an inventory slot: the ammunition template and its rounds.

#include "core/records/IInventoryItemMetadata.h"

#include <cstdint>
#include <string>
#include <utility>

namespace tarnwell::core {

class WeaponInventoryItemMetaData final : public IInventoryItemMetadata {
public:
    WeaponInventoryItemMetaData(std::string ordnancePrefabName, std::int32_t ordnanceCount)
        : ordnancePrefabName_(std::move(ordnancePrefabName)), ordnanceCount_(ordnanceCount) {}

    /// The rounds as decimal text; empty when unlimited (-1).
    [[nodiscard]] std::string Label() const override {
        return ordnanceCount_ == -1 ? std::string() : std::to_string(ordnanceCount_);
    }
    /// The ammunition template key.
    [[nodiscard]] std::string PrefabName() const override { return ordnancePrefabName_; }
    [[nodiscard]] std::int32_t OrdnanceCount() const { return ordnanceCount_; }

private:
    std::string ordnancePrefabName_;
    std::int32_t ordnanceCount_;
};

}  // namespace tarnwell::core
