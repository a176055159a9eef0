#pragma once
// Records that hold commands (dialog choices, lines with actions) name the command contract only;
// the commands themselves belong to whoever made them.

namespace tarnwell::core {

class ICommand;

}  // namespace tarnwell::core
