#pragma once
// A message for the main menu's chest list; raised by nobody yet.

#include "core/events/IEventPayload.h"

#include <string>
#include <utility>

namespace tarnwell::core {

class MenuChestListContentPayload final : public IEventPayload {
public:
    explicit MenuChestListContentPayload(std::string msg) : Message(std::move(msg)) {}

    std::string Message;
};

}  // namespace tarnwell::core
