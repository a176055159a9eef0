/*
 * Turns the selected template and a cell into one placed object: the key's kind gives the
 * category, the grid gives the cell and its position, the prefab repository makes the instance and
 * the tool files it. An actor's height is worked out once, from the terrain the tool has on record
 * at that moment, so a tile has to be there before the actor placed on it.
 */
#include "mapbuilder/MapToolSpawnerHelper.h"

#include "core/game/IMapToolBuilder.h"
#include "core/prefabs/IGamePrefabRepository.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace tarnwell::mapbuilder {

using core::GridObjectCategory;

// The kind is matched by substring in a fixed order, so the first hit wins: "Hill.terrain" gives
// Terrain, while "Hill" and "a.b.terrain" give none.
std::optional<GridObjectCategory> CategoryOfTemplate(std::string_view templateKey) {
    const std::size_t dot = templateKey.find('.');
    if (dot == std::string_view::npos || templateKey.find('.', dot + 1) != std::string_view::npos)
        return std::nullopt;
    const std::string_view kind = templateKey.substr(dot + 1);
    auto has = [kind](std::string_view part) { return kind.find(part) != std::string_view::npos; };
    if (has("terrain"))
        return GridObjectCategory::Terrain;
    if (has("gameObject"))
        return GridObjectCategory::GameObject;
    if (has("objective"))
        return GridObjectCategory::Objective;
    if (has("enviroment"))
        return GridObjectCategory::Enviroment;
    if (has("skyBox"))
        return GridObjectCategory::SkyBox;
    // Lowering the kind serves the player form alone: "PlayerUnitActor" fails the case-sensitive
    // test for "unitActor" but matches here.
    std::string lower(kind);
    // The parameter is an unsigned char because std::tolower is undefined for negative values
    // other than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (has("unitActor") || lower.find("playerunitactor") != std::string::npos)
        return GridObjectCategory::UnitActor;
    return std::nullopt;
}

namespace {

// The whole height of the tile's mesh, so that an actor stands on top of it.
float TileHeight(const engine::GameObject* tile) {
    if (tile == nullptr)
        return 0.0f;
    const engine::MeshRenderer* mesh = tile->GetComponent<engine::MeshRenderer>();
    // The mesh may sit on a child of the tile; with no mesh at all the height counts as 0.
    if (mesh == nullptr)
        mesh = tile->GetComponentInChildren<engine::MeshRenderer>(true);
    return mesh != nullptr ? mesh->WorldBounds().Size().y : 0.0f;
}

}  // namespace

void MapToolSpawnerHelper::SpawnPrefab(int cellIndex, core::IMapToolBuilder& tool,
                                       core::IGamePrefabRepository& prefabs, core::ITerrainGridSystem& grid) {
    const auto& selected = tool.SelectedButtonData();
    const std::optional<core::Cell> cell = grid.GetCell(cellIndex);
    const std::optional<glm::vec3> at = grid.CellGetPosition(cellIndex);
    if (!selected || !cell || !at)
        return;
    const std::string& name = selected->prefabGameObjectName;
    const std::optional<GridObjectCategory> category = CategoryOfTemplate(name);
    if (!category)
        return;
    glm::vec3 position = *at;
    // A tile 0.5 high on a cell at y = 2 puts the actor at y = 2.5; without a tile it stays at the
    // cell's own height.
    if (*category == GridObjectCategory::UnitActor)
        position.y += TileHeight(tool.GetObject(GridObjectCategory::Terrain, cell->row, cell->column));
    // The sky box is one for the whole map: a new one replaces the old wherever it is placed.
    if (*category != GridObjectCategory::SkyBox &&
        tool.GetObject(*category, cell->row, cell->column) != nullptr)
        return;
    // The instance is made only after the checks on cell, category and occupancy, so a refused
    // placement leaves no stray object behind.
    engine::GameObject* instance = prefabs.GetPrefabInstance(name);
    if (instance == nullptr)
        return;
    tool.AddObject(*category, cell->row, cell->column, *instance, position);
}

void MapToolSpawnerHelper::SpawnPrefab(const core::GridCell& cell, core::IMapToolBuilder& tool,
                                       core::IGamePrefabRepository& prefabs, core::ITerrainGridSystem& grid) {
    // The index is looked up anew from column and row, and the one stored in the cell is not used.
    const std::optional<core::GridCell> found = grid.CellGetAtPosition(cell.x, cell.y);
    if (found)
        SpawnPrefab(found->index, tool, prefabs, grid);
}

}  // namespace tarnwell::mapbuilder
