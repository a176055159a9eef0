#pragma once
// The placement rules of the five grid categories, one small manager each. Terrain tiles sit on
// their cell by half their height; game objects rise by 1.5 times their scale above the cell;
// objectives stand 1.5 times their scale above the world origin whatever the cell's height; unit
// actors take the position and scale they are given; environment pieces stay where they were
// made. All but terrain tiles are renamed to their template key, which is what saving writes.

#include "mapbuilder/GridObjectManager.h"

namespace tarnwell::mapbuilder {

class TerrainObjectiveGridManager final : public GridObjectManager {
public:
    TerrainObjectiveGridManager() : GridObjectManager(core::GridObjectCategory::Terrain) {}

protected:
    void Place(engine::GameObject& go, const glm::vec3& position, const glm::vec3& scale) override;
};

class GameObjectGridManager final : public GridObjectManager {
public:
    GameObjectGridManager() : GridObjectManager(core::GridObjectCategory::GameObject) {}

protected:
    void Place(engine::GameObject& go, const glm::vec3& position, const glm::vec3& scale) override;
};

class ObjectiveObjectGridManager final : public GridObjectManager {
public:
    ObjectiveObjectGridManager() : GridObjectManager(core::GridObjectCategory::Objective) {}

protected:
    void Place(engine::GameObject& go, const glm::vec3& position, const glm::vec3& scale) override;
};

class UnitActorObjectManager final : public GridObjectManager {
public:
    UnitActorObjectManager() : GridObjectManager(core::GridObjectCategory::UnitActor) {}

protected:
    void Place(engine::GameObject& go, const glm::vec3& position, const glm::vec3& scale) override;
};

class EnviromentObjectGridManager final : public GridObjectManager {
public:
    EnviromentObjectGridManager() : GridObjectManager(core::GridObjectCategory::Enviroment) {}

protected:
    void Place(engine::GameObject& go, const glm::vec3& position, const glm::vec3& scale) override;
};

/// The height (y extent) of the world bounds of the last renderer among go and its descendants;
/// 0 without one.
[[nodiscard]] float LastRendererHeight(const engine::GameObject& go);

}  // namespace tarnwell::mapbuilder
