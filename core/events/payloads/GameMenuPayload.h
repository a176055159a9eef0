#pragma once
// Raised with ShowOverlayDialog to ask for the in-level game menu; its presence is the message.

#include "core/events/IEventPayload.h"

namespace tarnwell::core {

class GameMenuPayload final : public IEventPayload {};

}  // namespace tarnwell::core
