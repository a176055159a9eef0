#pragma once
// One line a character can say in a speech bubble, with the commands offered with it.

#include "core/commands/ICommandFwd.h"

#include <memory>
#include <string>
#include <vector>

namespace tarnwell::core {

struct DialogSetting {
    std::string Dialog;
    std::vector<std::shared_ptr<ICommand>> Actions;
};

}  // namespace tarnwell::core
