/*
 * Answers whether one transform can see another by casting a line between their positions and
 * judging the hit it reports.
 */
#include "actors/LineOfSight.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace tarnwell::actors {

LineOfSight::LineOfSight(engine::World& world) : world_(world) {}

bool LineOfSight::CheckForLOS(const engine::Transform& caster, const engine::Transform& target,
                              engine::LayerMask ignoreLayer, const std::vector<std::string>& layers) {
    const auto* physics = world_.FindModule<engine::PhysicsWorld>();
    engine::RaycastHit hit;
    if (physics == nullptr || !physics->Linecast(caster.Position(), target.Position(), hit, ignoreLayer))
        return true;
    // Tested before the layer list, so a hit on the caster blocks the view even when its layer is
    // listed.
    if (hit.transform == &caster)
        return false;
    // The target gets no special treatment: a hit on it counts as clear only when its layer is
    // among the given names, so callers have to list that layer.
    const int hitLayer = hit.gameObject->Layer();
    for (const std::string& name : layers) {
        if (world_.Layers().NameToLayer(name) == hitLayer)
            return true;
    }
    return false;
}

}  // namespace tarnwell::actors
