/*
 * Ties the name "TerrainGridSystem" to its component type in a ComponentRegistry, and four field
 * names to the members that hold their values.
 */
#include "engine/grid/GridComponents.h"

#include "engine/grid/TerrainGridSystem.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

void RegisterGridComponents(ComponentRegistry& registry) {
    registry.Register<TerrainGridSystem>("TerrainGridSystem")
        .Field("rowCount", &TerrainGridSystem::rowCount)
        .Field("columnCount", &TerrainGridSystem::columnCount)
        .Field("cellSize", &TerrainGridSystem::cellSize)
        .Field("enableRectangleSelection", &TerrainGridSystem::enableRectangleSelection);
}

}  // namespace engine
