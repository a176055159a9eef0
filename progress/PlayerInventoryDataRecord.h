#pragma once
// How the player save and its item records are laid out in their file.

#include "engine/io/NrbfRecord.h"
#include "engine/io/SaveStorage.h"
#include "progress/PlayerInventoryData.h"

namespace tarnwell::progress {

/// "player.inventoryData" in the data folder itself.
[[nodiscard]] engine::SaveFile PlayerSaveFile();

[[nodiscard]] const engine::NrbfRecord<PlayerInventoryData>& PlayerInventoryDataRecord();
[[nodiscard]] const engine::NrbfRecord<WeaponInventoryItemMetaData>& WeaponInventoryItemMetaDataRecord();
[[nodiscard]] const engine::NrbfRecord<OrdnanceInventoryItemMetaData>& OrdnanceInventoryItemMetaDataRecord();

}  // namespace tarnwell::progress
