/*
 * Places single units in two stages: the asked point is first moved to the navigation mesh, then
 * the created unit is lowered by a ray onto the drawn surface. Both stages are optional: if the
 * mesh, the physics world or a usable hit is absent, the unit keeps the position it had so far.
 * Callers choose the point, for which the random circle offset helps, and get the unit back or
 * null.
 */
#include "level/PrefabSpawner.h"

#include "core/game/WithHealthBar.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SharedRandom.h"
#include "engine/scene/World.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <utility>

namespace tarnwell::level {
namespace {

constexpr float kFullTurn = 6.2831855f;
constexpr float kDropRayLength = 100.0f;
constexpr float kDropRayLift = 0.25f;
// Every layer but the one that raycasts ignore (2).
constexpr engine::LayerMask kDefaultRaycastLayers = ~(1u << 2);

glm::vec3 OnNavigationMesh(engine::World& world, const glm::vec3& position, float maxDistance) {
    const auto* navigation = world.FindModule<engine::NavigationSystem>();
    // Without a navigation module, or with no mesh point in range, the asked position is used as
    // it is, so spawning still goes ahead.
    if (navigation == nullptr)
        return position;
    const auto hit = navigation->SamplePosition(position, maxDistance);
    return hit ? hit->position : position;
}

}  // namespace

// The height of the hit point, raised by the hit object's height and half its drawn height.
void PrefabSpawner::DropOntoSurface(engine::World& world, engine::GameObject& unit) {
    const auto* physics = world.FindModule<engine::PhysicsWorld>();
    if (physics == nullptr)
        return;
    engine::Transform& transform = unit.GetTransform();
    // From a little above: a ray that starts on the floor's top misses it and finds the tile's
    // underside, which would sink the unit by the tile's height.
    const glm::vec3 from = transform.Position() + transform.Up() * kDropRayLift;
    engine::RaycastHit hit;
    // The length includes the lift, so the ray still reaches the full 100 units below the unit's
    // own position.
    if (!physics->Raycast(from, -transform.Up(), hit, kDropRayLength + kDropRayLift, kDefaultRaycastLayers))
        return;
    const auto* renderer =
        hit.gameObject != nullptr ? hit.gameObject->GetComponent<engine::Renderer>() : nullptr;
    // The height sum below needs the drawn bounds, so a hit object without a renderer leaves the
    // unit where it was.
    if (renderer == nullptr)
        return;
    const glm::vec3 at = transform.Position();
    // For an upright unit, from.y minus the distance is the height of the hit point. A tile at
    // -0.1 with a half height of 0.1, hit at height 0, gives -0.1 + 0.1 + 0 = 0.
    const float y = hit.gameObject->GetTransform().Position().y + renderer->WorldBounds().extents.y + from.y -
                    hit.distance;
    transform.SetPosition({at.x, y, at.z});
}

PrefabSpawner::PrefabSpawner(engine::Container& container,
                             std::shared_ptr<core::IGamePrefabRepository> prefabRepository)
    : container_(container), prefabRepository_(std::move(prefabRepository)) {}

engine::Task PrefabSpawner::SpawnObjects(std::vector<std::string> /*names*/, glm::vec3 /*position*/) {
    co_return;
}

glm::vec2 PrefabSpawner::RandomPointOnUnitCircle(float radius) {
    const float angle = engine::RandomRange(0.0f, kFullTurn);
    // Angle 0 gives (0, radius) and a quarter turn gives (radius, 0).
    return {std::sin(angle) * radius, std::cos(angle) * radius};
}

engine::GameObject* PrefabSpawner::SpawnEnemyUnit(const std::string& name, float maxDistance,
                                                  const glm::vec3& position, bool withHealthBar) {
    engine::World& world = *container_.Resolve<engine::World>();
    const glm::vec3 at = OnNavigationMesh(world, position, maxDistance);
    engine::GameObject* unit = prefabRepository_->GetGameObject(name, at, glm::quat(1, 0, 0, 0), false);
    if (unit == nullptr)
        return nullptr;
    DropOntoSurface(world, *unit);
    if (withHealthBar)
        core::WithHealthBar(*unit, container_, engine::RenderMode::WorldSpace);
    return unit;
}

}  // namespace tarnwell::level
