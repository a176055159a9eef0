#pragma once
// The saved record of an ammunition stock: its template name and rounds (-1: unlimited). Part of
// the player save; its stored members, in stored order, are OrdnancePrefabName and OrdnanceCount.

#include "core/saves/CountLabel.h"
#include "core/saves/IIOrdnanaceInventoryItemMetadata.h"

#include <cstdint>
#include <string>
#include <utility>

namespace tarnwell::core {

class OrdnanceInventoryItemMetaData final : public IIOrdnanaceInventoryItemMetadata {
public:
    OrdnanceInventoryItemMetaData() = default;
    OrdnanceInventoryItemMetaData(std::string ordnancePrefabName, std::int32_t ordnanceCount)
        : OrdnancePrefabName(std::move(ordnancePrefabName)), ordnanceCount_(ordnanceCount) {}

    [[nodiscard]] std::string Label() const override { return CountLabel(ordnanceCount_); }
    [[nodiscard]] std::string PrefabName() const override { return OrdnancePrefabName; }
    [[nodiscard]] std::int32_t OrdnanceCount() const override { return ordnanceCount_; }
    void SetOrdnanceCount(std::int32_t count) override { ordnanceCount_ = count; }

    /// The stored count member, for the save format.
    static constexpr auto StoredOrdnanceCount() { return &OrdnanceInventoryItemMetaData::ordnanceCount_; }

    friend bool operator==(const OrdnanceInventoryItemMetaData& a, const OrdnanceInventoryItemMetaData& b) {
        return a.OrdnancePrefabName == b.OrdnancePrefabName && a.ordnanceCount_ == b.ordnanceCount_;
    }

    std::string OrdnancePrefabName;

private:
    std::int32_t ordnanceCount_ = 0;
};

}  // namespace tarnwell::core
