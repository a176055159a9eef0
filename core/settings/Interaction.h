#pragma once
// A node of a non-player character's dialog tree: its text, the label of the choice that leads to
// it, the follow-up nodes and the commands offered as choices before them.

#include "core/commands/ICommandFwd.h"

#include <memory>
#include <string>
#include <vector>

namespace tarnwell::core {

struct Interaction {
    std::string Dialog;
    std::string Name;
    std::vector<Interaction> Interactions;
    /// Executed with the character's IInteractive as argument.
    std::vector<std::shared_ptr<ICommand>> Actions;
};

}  // namespace tarnwell::core
