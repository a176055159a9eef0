#pragma once
// A list of pre-filled slots; nothing uses it.

#include "core/saves/ISlotData.h"

#include <memory>
#include <vector>

namespace tarnwell::core {

struct EqiupInventorySlotData {
    std::vector<std::shared_ptr<ISlotData>> Slots;
};

}  // namespace tarnwell::core
