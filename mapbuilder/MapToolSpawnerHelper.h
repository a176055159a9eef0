#pragma once
// Placement: the selected template on one cell of the terrain grid, filed under the category its
// key's kind names. A cell takes one object per category (a sky box is one for the whole map); a
// unit actor stands on top of the cell's terrain tile. A key that is not "<Name>.<kind>", a kind
// of no category and a template the store cannot make place nothing.

#include "core/contracts/mapbuilder/GridObjectCategory.h"
#include "core/contracts/mapbuilder/ITerrainGridSystem.h"

#include <optional>
#include <string_view>

namespace tarnwell::core {
class IGamePrefabRepository;
class IMapToolBuilder;
}  // namespace tarnwell::core

namespace tarnwell::mapbuilder {

/// The category of a template key by its kind (the part after its one "."): "terrain",
/// "gameObject", "objective", "enviroment", "skyBox" and "unitActor" case-sensitively, and
/// "playerunitactor" in any case. None for anything else.
[[nodiscard]] std::optional<core::GridObjectCategory> CategoryOfTemplate(std::string_view templateKey);

class MapToolSpawnerHelper {
public:
    /// Places the tool's selected template on the cell of that index; nothing outside the grid.
    static void SpawnPrefab(int cellIndex, core::IMapToolBuilder& tool, core::IGamePrefabRepository& prefabs,
                            core::ITerrainGridSystem& grid);
    /// The same for a selected cell (x = column, y = row).
    static void SpawnPrefab(const core::GridCell& cell, core::IMapToolBuilder& tool,
                            core::IGamePrefabRepository& prefabs, core::ITerrainGridSystem& grid);
};

}  // namespace tarnwell::mapbuilder
