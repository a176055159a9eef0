#pragma once
// Who asks for a plain copy of a template; both get the same copy.

#include <cstdint>

namespace tarnwell::core {

enum class GameInstanceType : std::int32_t { Game = 0, MapBuilder = 1 };

}  // namespace tarnwell::core
