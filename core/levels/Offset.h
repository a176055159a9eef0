#pragma once

namespace tarnwell::core {

/// An offset or scale of a level, saved as three numbers.
struct Offset {
    float X = 0.0f;
    float Y = 0.0f;
    float Z = 0.0f;

    friend bool operator==(const Offset&, const Offset&) = default;
};

}  // namespace tarnwell::core
