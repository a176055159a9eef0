#pragma once
// A payload carrying the badge record; nothing raises it.

#include "core/events/IEventPayload.h"
#include "core/settings/GameEvents.h"

#include <memory>

namespace tarnwell::core {

class GameEventPayload final : public IEventPayload {
public:
    std::shared_ptr<GameEvents> Events;
};

}  // namespace tarnwell::core
