#pragma once
// Entry animations of dialogs.

#include <cstdint>

namespace tarnwell::core {

enum class UIAnimationType : std::int32_t {
    None = 0,
    Bounce = 1,
    SlideFromLeft = 2,
    SlideFromRight = 3,
    FadeIn = 4,
    Elastic = 5,
};

}  // namespace tarnwell::core
