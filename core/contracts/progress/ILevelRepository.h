#pragma once
// Every level the game can play: the built-in ones packaged under "Zones" and those the map
// builder saved as "<LevelName>.level" in the data folder, loaded once when the application
// starts and again after each save. Multiplayer levels are left out of the three lists but
// GetLevel finds them. The level objects handed out are the repository's own; a reload makes
// new ones and earlier ones keep their values. Frame thread only.

#include "core/levels/ILevel.h"
#include "engine/log/Result.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwell::core {

class ILevelRepository {
public:
    virtual ~ILevelRepository() = default;

    /// The zone of every level of GetLevels(), each once, in the order of its first level.
    [[nodiscard]] virtual std::vector<std::string> GetZones() const = 0;
    /// Ordered by OrderIndex; levels of equal index keep their load order (built-in first).
    [[nodiscard]] virtual std::vector<std::shared_ptr<ILevel>> GetLevels() const = 0;
    /// GetLevels() of one zone (the name compared exactly).
    [[nodiscard]] virtual std::vector<std::shared_ptr<ILevel>> GetLevels(std::string_view zoneName) const = 0;
    /// The first level in load order with this name and zone, multiplayer ones included;
    /// NotFound when there is none.
    [[nodiscard]] virtual engine::Result<std::shared_ptr<ILevel>> GetLevel(
        std::string_view levelName, std::string_view zoneName) const = 0;
    /// Gives a level whose OrderIndex is 0 the highest loaded index + 1, writes
    /// "<LevelName>.level" and loads every level again (the reload happens after a failed write
    /// too). InvalidName for a name LevelFileName refuses, with nothing written; the write's own
    /// error when it fails.
    virtual engine::Result<void> SaveLevel(ILevel& level) = 0;
};

}  // namespace tarnwell::core
