#pragma once
// A zone as a named list of level resources.

#include "core/levels/LevelData.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarnwell::core {

struct Zone {
    explicit Zone(std::string name) : Name(std::move(name)) {}
    Zone(std::string name, std::vector<LevelData> levels)
        : Name(std::move(name)), Levels(std::move(levels)) {}

    std::string Name;
    std::vector<LevelData> Levels;
    std::string Id;
    std::int32_t OrderIndex = 0;

    /// Appends "Zones/<Name>/<resourceName>" under the level name, unless the name is listed already.
    void AddLevel(std::string_view name, std::string_view resourceName);
    /// The first entry whose Name equals the name exactly (case-sensitive); null when there is none.
    [[nodiscard]] const LevelData* TryGetLevel(std::string_view name) const;
};

}  // namespace tarnwell::core
