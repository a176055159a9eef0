#pragma once
// The payload of MoneyUpdated and GemsUpdated: the player's save record after the change.

#include "core/events/IEventPayload.h"
#include "progress/PlayerInventoryData.h"

#include <memory>

namespace tarnwell::progress {

class PlayerInventoryDataPayload final : public core::IEventPayload {
public:
    std::shared_ptr<const PlayerInventoryData> InventoryData;
};

}  // namespace tarnwell::progress
