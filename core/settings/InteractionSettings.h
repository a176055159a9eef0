#pragma once
// The dialog tree of a non-player character.

#include "core/settings/Interaction.h"

#include <optional>
#include <string>
#include <vector>

namespace tarnwell::core {

struct InteractionSettings {
    /// Root of the dialog tree; may be none.
    std::optional<core::Interaction> Interaction;
    /// Dialog once the interaction has been concluded; may be none.
    std::optional<core::Interaction> CompletedInteraction;
    std::vector<std::string> Party;
};

}  // namespace tarnwell::core
