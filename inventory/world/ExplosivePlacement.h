#pragma once
// Putting an explosive item down: refused when another charge lies within the item's Range,
// else the charge is made there and armed.

#include "core/contracts/inventory/IInventoryItem.h"
#include "core/prefabs/IGamePrefabRepository.h"
#include "engine/physics/PhysicsWorld.h"

#include <glm/gtc/quaternion.hpp>

namespace tarnwell::inventory {

/// The armed charge, or null: after "Something in radius, can't drop item!" when a root object
/// within Range carries an explosive, or when the template is missing.
engine::GameObject* PlaceExplosive(core::IGamePrefabRepository& prefabRepository,
                                   const engine::PhysicsWorld& physics, const core::IInventoryItem& item,
                                   const glm::vec3& position, const glm::quat& rotation);

}  // namespace tarnwell::inventory
