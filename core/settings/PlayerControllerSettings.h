#pragma once
// Automatic shoot controller of the player or of the enemies.

#include <cstdint>
#include <vector>

namespace tarnwell::core {

struct PlayerControllerSettings {
    float RotationSpeed = 0.0f;
    float AngleTreshHold = 0.0f;
    /// Layer numbers whose objects count as targets.
    std::vector<std::int32_t> Layers;
    bool AutoShootEnabled = false;
};

}  // namespace tarnwell::core
