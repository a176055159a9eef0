#pragma once
// The bystanders an environment spawns.

#include <cstdint>
#include <string>
#include <vector>

namespace tarnwell::core {

struct SpawnSettings {
    std::vector<std::string> Prefabs;
    std::int32_t MaxSpawnCount = 0;
    std::int32_t MinSpawnCount = 0;
};

}  // namespace tarnwell::core
