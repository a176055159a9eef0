#pragma once
// The saved record of one ammunition kind loaded in a weapon: the ammunition's template name and
// its rounds (-1: unlimited). Part of the player save; its stored members, in stored order, are
// OrdnanceCount and PrefabName.

#include "core/saves/CountLabel.h"
#include "core/saves/IWeaponInventoryItemMetadata.h"

#include <cstdint>
#include <string>
#include <utility>

namespace tarnwell::core {

class WeaponInventoryItemMetaData final : public IWeaponInventoryItemMetadata {
public:
    WeaponInventoryItemMetaData() = default;
    WeaponInventoryItemMetaData(std::string ordnancePrefabName, std::int32_t ordnanceCount)
        : ordnanceCount_(ordnanceCount), prefabName_(std::move(ordnancePrefabName)) {}

    [[nodiscard]] std::string Label() const override { return CountLabel(ordnanceCount_); }
    /// The template name of the ammunition kind the count belongs to.
    [[nodiscard]] std::string PrefabName() const override { return prefabName_; }
    void SetPrefabName(std::string prefabName) { prefabName_ = std::move(prefabName); }
    [[nodiscard]] std::int32_t OrdnanceCount() const override { return ordnanceCount_; }
    void SetOrdnanceCount(std::int32_t count) override { ordnanceCount_ = count; }

    /// The stored members, for the save format.
    static constexpr auto StoredOrdnanceCount() { return &WeaponInventoryItemMetaData::ordnanceCount_; }
    static constexpr auto StoredPrefabName() { return &WeaponInventoryItemMetaData::prefabName_; }

    friend bool operator==(const WeaponInventoryItemMetaData& a, const WeaponInventoryItemMetaData& b) {
        return a.ordnanceCount_ == b.ordnanceCount_ && a.prefabName_ == b.prefabName_;
    }

private:
    std::int32_t ordnanceCount_ = 0;
    std::string prefabName_;
};

}  // namespace tarnwell::core
