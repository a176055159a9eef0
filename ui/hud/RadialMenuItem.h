#pragma once
// One entry of an item wheel: the inventory slot it stands for and what its button shows.

#include "core/contracts/inventory/IInventorySlot.h"
#include "core/contracts/ui/ISnapshotFactory.h"
#include "engine/render/Sprite.h"
#include "engine/ui/OnScreenControls.h"

#include <memory>
#include <optional>
#include <string>

namespace tarnwell::ui {

struct RadialMenuItem {
    /// The slot's index among all slots, as decimal text ("0", "1", ...).
    std::string key;
    std::optional<engine::Sprite> icon;
    /// Shared with the wheel's button, so a text set later shows on it.
    std::shared_ptr<engine::RadialButtonInfo> buttonInfo;
};

/// The entry of the slot at `index`: its key, the 64 by 64 thumbnail of its item (none without a
/// thumbnail service) and a description with both and the item's name. None for an empty slot.
[[nodiscard]] std::optional<RadialMenuItem> MakeRadialMenuItem(size_t index, const core::IInventorySlot* slot,
                                                               core::ISnapshotFactory* snapshots);
/// The label of the slot's first record; empty when it has none.
[[nodiscard]] std::string FirstRecordLabel(const core::IInventorySlot& slot);

}  // namespace tarnwell::ui
