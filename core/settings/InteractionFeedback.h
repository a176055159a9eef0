#pragma once
// The title and message of the dialog shown for an InteractionResult.

#include <string>
#include <utility>

namespace tarnwell::core {

class InteractionFeedback {
public:
    InteractionFeedback(std::string title, std::string message)
        : title_(std::move(title)), message_(std::move(message)) {}

    [[nodiscard]] const std::string& Title() const { return title_; }
    [[nodiscard]] const std::string& Message() const { return message_; }

private:
    std::string title_;
    std::string message_;
};

}  // namespace tarnwell::core
