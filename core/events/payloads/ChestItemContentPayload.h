#pragma once
// The content that shows what a chest paid out. Raisers send the message "Chest Item!". The
// chest is the repository's and is fixed at construction.

#include "core/events/IEventPayload.h"
#include "core/saves/Chest.h"

#include <memory>
#include <string>
#include <utility>

namespace tarnwell::core {

class ChestItemContentPayload final : public IEventPayload {
public:
    ChestItemContentPayload(std::string msg, std::shared_ptr<tarnwell::core::Chest> chest)
        : chest_(std::move(chest)), Message(std::move(msg)) {}

    [[nodiscard]] const std::shared_ptr<tarnwell::core::Chest>& Chest() const { return chest_; }

private:
    std::shared_ptr<tarnwell::core::Chest> chest_;

public:
    std::string Message;
};

}  // namespace tarnwell::core
