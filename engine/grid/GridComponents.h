#pragma once

namespace engine {

class ComponentRegistry;

/// "TerrainGridSystem" with its fields rowCount, columnCount, cellSize and enableRectangleSelection.
void RegisterGridComponents(ComponentRegistry& registry);

}  // namespace engine
