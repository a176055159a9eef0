#pragma once
// The label an item record shows on its button.

#include <cstdint>
#include <string>

namespace tarnwell::core {

/// The count in decimal digits; the empty text for -1, the unlimited count.
[[nodiscard]] inline std::string CountLabel(std::int32_t count) {
    return count == -1 ? std::string() : std::to_string(count);
}

}  // namespace tarnwell::core
