#pragma once
// The figures of a finished level shown by the result dialogs.

#include <cstdint>
#include <string>

namespace tarnwell::core {

struct UIValues {
    /// Stars of the run, 0 to 4.
    std::int32_t starsNo = 0;
    float pointsNo = 0.0f;
    /// The level's best completion time after the run ("mm:ss").
    std::string timeNo;
};

}  // namespace tarnwell::core
