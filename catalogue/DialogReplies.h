#pragma once
// The reply commands of the dialog trees. Each is executed with the character's IInteractive*.

#include "core/commands/ICommand.h"

#include <memory>
#include <string>

namespace tarnwell::catalogue {

/// Ends the conversation.
[[nodiscard]] std::shared_ptr<core::ICommand> EndReply(std::string verb);
/// Concludes the conversation.
[[nodiscard]] std::shared_ptr<core::ICommand> ConcludeReply(std::string verb);
/// Ends the conversation and turns the character to Alert.
[[nodiscard]] std::shared_ptr<core::ICommand> FightReply(std::string verb);
/// Pays `amount` and concludes; when the player cannot pay, ends with "Insufficient Money" and
/// `refusal`.
[[nodiscard]] std::shared_ptr<core::ICommand> PayReply(std::string verb, float amount, std::string refusal);

}  // namespace tarnwell::catalogue
