#pragma once
// Aiming rig bones; stored by nobody.

#include <string>
#include <vector>

namespace tarnwell::core {

struct AimIKSettings {
    std::vector<std::string> Bones;
};

}  // namespace tarnwell::core
