#pragma once
// A payload with a message text; the base of the hit payload and of the wave payloads.

#include "core/events/IEventPayload.h"

#include <string>

namespace tarnwell::core {

class MessageEventPayload : public IEventPayload {
public:
    std::string Message;
};

}  // namespace tarnwell::core
