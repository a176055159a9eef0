#pragma once
// Asks the scene's modal dialog to show (ShowDialog) or close (CloseDialog, no chest) the
// chest-opening content. Raisers send the message "Chest Open!". The chest is the repository's.

#include "core/events/IEventPayload.h"
#include "core/saves/Chest.h"

#include <memory>
#include <string>
#include <utility>

namespace tarnwell::core {

class ChestContentPayload final : public IEventPayload {
public:
    ChestContentPayload(std::string msg, std::shared_ptr<tarnwell::core::Chest> chest)
        : Message(std::move(msg)), Chest(std::move(chest)) {}

    std::string Message;
    std::shared_ptr<tarnwell::core::Chest> Chest;
};

}  // namespace tarnwell::core
