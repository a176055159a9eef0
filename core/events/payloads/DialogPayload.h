#pragma once
// A dialog asked for with ShowOverlayDialog: title and message, the commands offered as buttons,
// an optional content object shown above them, and the value a button hands to its command.

#include "core/commands/ICommand.h"
#include "core/events/IEventPayload.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

#include <any>
#include <memory>
#include <string>
#include <vector>

namespace tarnwell::core {

class DialogPayload final : public IEventPayload {
public:
    std::string Title;
    std::string Message;
    std::vector<std::shared_ptr<ICommand>> Commands;
    /// Shown above the buttons; may be none.
    engine::Handle<engine::GameObject> Content;
    /// Handed to a command when its button executes it.
    std::any MessageContext;
};

}  // namespace tarnwell::core
