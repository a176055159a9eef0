/*
 * Ties the player save and its two kinds of item record to the named members of their stored form.
 * The save's record is put together from the two item records through a codec that accepts either
 * kind. Each record is built on its first call and shared from then on, and the quoted names are
 * part of the file layout.
 */
#include "progress/PlayerInventoryDataRecord.h"

#include "engine/io/NrbfCodecs.h"
#include "progress/NrbfOrderedCodecs.h"

namespace tarnwell::progress {
namespace {

constexpr const char* kLibrary = "Tarnwell.Framework.Inventory";

}  // namespace

// Reading, writing and setting aside a damaged save all take the file from here, so they cannot
// disagree about which one it is.
engine::SaveFile PlayerSaveFile() {
    return {"", "player.inventoryData"};
}

const engine::NrbfRecord<core::WeaponInventoryItemMetaData>& WeaponInventoryItemMetaDataRecord() {
    using Record = core::WeaponInventoryItemMetaData;
    static const engine::NrbfRecord<Record> record(
        "Tarnwell.Framework.Inventory.WeaponInventoryItemMetaData", kLibrary, [](auto& r) {
            r.Member("OrdnanceCount", Record::StoredOrdnanceCount(), engine::NrbfInt32{})
                .Member("PrefabName", Record::StoredPrefabName(), engine::NrbfText{});
        });
    return record;
}

const engine::NrbfRecord<core::OrdnanceInventoryItemMetaData>& OrdnanceInventoryItemMetaDataRecord() {
    using Record = core::OrdnanceInventoryItemMetaData;
    static const engine::NrbfRecord<Record> record(
        "Tarnwell.Framework.Inventory.OrdnanceInventoryItemMetaData", kLibrary, [](auto& r) {
            r.Member("OrdnancePrefabName", &Record::OrdnancePrefabName, engine::NrbfText{})
                .Member("OrdnanceCount", Record::StoredOrdnanceCount(), engine::NrbfInt32{});
        });
    return record;
}

const engine::NrbfRecord<core::PlayerInventoryData>& PlayerInventoryDataRecord() {
    using namespace engine;
    using core::PlayerInventoryData;
    using Item = NrbfOneOf<core::WeaponInventoryItemMetaData, core::OrdnanceInventoryItemMetaData>;
    using Inventory = NrbfOrderedTextMap<NrbfArray<Item>>;
    // Money and Gems should stay on the finite codec. Charge in the repository tests whether the
    // balance is less than the price, which is false for a NaN balance, so such a value would pay
    // for anything.
    static const NrbfRecord<PlayerInventoryData> record(
        "Tarnwell.Framework.Inventory.PlayerInventoryData", kLibrary, [](auto& r) {
            // The item records are fetched by calling their functions, which build them if needed,
            // so no order of static initialisation has to be kept.
            const Item item(WeaponInventoryItemMetaDataRecord(), OrdnanceInventoryItemMetaDataRecord());
            // The optional members keep an absent value apart from an empty one. Inventory and
            // ActiveLoadout also refuse a repeated name, so a file that holds one twice fails to
            // read instead of being merged.
            r.Member("PlayerCharacterPrefabName", &PlayerInventoryData::PlayerCharacterPrefabName,
                     NrbfOptional<NrbfText>{})
                .Member("AvailableCharacterPrefabNames", &PlayerInventoryData::AvailableCharacterPrefabNames,
                        NrbfOptional<NrbfTextList>{})
                .Member("Inventory", &PlayerInventoryData::Inventory,
                        NrbfOptional<Inventory>{Inventory(kLibrary, NrbfArray<Item>{item})})
                .Member("ActiveLoadout", &PlayerInventoryData::ActiveLoadout, NrbfOptional<NrbfTextSet>{})
                .Member("Money", &PlayerInventoryData::Money, NrbfFiniteSingle{})
                .Member("Gems", &PlayerInventoryData::Gems, NrbfFiniteSingle{})
                .Member("AvailableLoadoutSlotCount", &PlayerInventoryData::AvailableLoadoutSlotCount,
                        NrbfInt32{})
                .Member("Health", &PlayerInventoryData::Health, NrbfSingle{})
                .Member("Shield", &PlayerInventoryData::Shield, NrbfSingle{});
        });
    return record;
}

}  // namespace tarnwell::progress
