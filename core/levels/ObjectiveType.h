#pragma once

#include <cstdint>

namespace tarnwell::core {

/// How an interactive objective was completed.
enum class ObjectiveType : std::int32_t {
    Destroy = 0,   ///< its target was destroyed
    Interact = 1,  ///< its conversation was concluded
};

}  // namespace tarnwell::core
