#pragma once
// Verbs that code looks commands up by.

#include <string_view>

namespace tarnwell::core {

struct CommandVerbs {
    /// The weapon's fire command; automatic fire and the AI find it among an item's commands.
    static constexpr std::string_view Trigger = "Trigger";
};

}  // namespace tarnwell::core
