#pragma once
// How the player save and its item records are laid out in their file.

#include "core/saves/PlayerInventoryData.h"
#include "engine/io/NrbfRecord.h"
#include "engine/io/SaveStorage.h"

namespace tarnwell::progress {

/// "player.inventoryData" in the data folder itself.
[[nodiscard]] engine::SaveFile PlayerSaveFile();

[[nodiscard]] const engine::NrbfRecord<core::PlayerInventoryData>& PlayerInventoryDataRecord();
[[nodiscard]] const engine::NrbfRecord<core::WeaponInventoryItemMetaData>&
WeaponInventoryItemMetaDataRecord();
[[nodiscard]] const engine::NrbfRecord<core::OrdnanceInventoryItemMetaData>&
OrdnanceInventoryItemMetaDataRecord();

}  // namespace tarnwell::progress
