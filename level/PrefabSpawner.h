#pragma once
// The base of every spawner of characters around a point: bystanders of the environment and the
// enemies of a wave. A unit is made on the navigation mesh near the asked point, then dropped onto
// the surface below it.

#include "core/prefabs/IGamePrefabRepository.h"
#include "engine/di/Container.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Task.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <string>
#include <vector>

namespace tarnwell::level {

class PrefabSpawner {
public:
    PrefabSpawner(engine::Container& container,
                  std::shared_ptr<core::IGamePrefabRepository> prefabRepository);
    virtual ~PrefabSpawner() = default;
    PrefabSpawner(const PrefabSpawner&) = delete;
    PrefabSpawner& operator=(const PrefabSpawner&) = delete;

    /// Does nothing here.
    virtual void SpawnObjects() {}
    /// Here a task that ends at once; spawners that place units override it.
    virtual engine::Task SpawnObjects(std::vector<std::string> names, glm::vec3 position);

    /// A point on (never inside) the circle of `radius` around the origin, at a uniformly random
    /// angle of the shared generator; x and y become a caller's x and z offsets.
    [[nodiscard]] static glm::vec2 RandomPointOnUnitCircle(float radius);

    /// A composed unit of the template `name` on the navigation mesh point nearest to `position`
    /// within `maxDistance` (at `position` itself when the mesh has none there), dropped onto the
    /// drawn surface below it, with a world-space health bar when asked. Null when the template is
    /// missing (the store logs it).
    engine::GameObject* SpawnEnemyUnit(const std::string& name, float maxDistance, const glm::vec3& position,
                                       bool withHealthBar);

    /// Puts the unit on the drawn surface found straight below it; unmoved without one.
    static void DropOntoSurface(engine::World& world, engine::GameObject& unit);

protected:
    engine::Container& container_;
    std::shared_ptr<core::IGamePrefabRepository> prefabRepository_;
};

}  // namespace tarnwell::level
