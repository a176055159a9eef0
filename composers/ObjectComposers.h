#pragma once
// The composers of pick-ups, money, explosives, weapons, projectiles, placed objects,
// objectives, terrain and cameras, the collectable conversion of dropped items, the shared
// rigid-body set-up and the floor snap. Each composer reads the instance's configuration by its
// clean name; a required key that is missing ends it with the configuration error, the steps
// already done staying done.

#include "core/config/IPrefabConfiguration.h"
#include "engine/di/Container.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace tarnwell::core {

/// Layer Resource and the item object.
engine::GameObject& AsResource(engine::GameObject& object, engine::Container& scope);
/// Layer Money, the money put-down and the wallet content holder.
engine::GameObject& AsMoney(engine::GameObject& object, engine::Container& scope);
/// Layer Damageable, a charge with Radius, Force and Nitrogen, and the item object that places it.
engine::GameObject& AsExplosive(engine::GameObject& object, engine::Container& scope);
/// An audio source, the weapon object and a 0.1 trigger box at the "Aim" child (the origin without one).
engine::GameObject& AsWeapon(engine::GameObject& object, engine::Container& scope);
/// A body from RidgidBodySettings, a capsule from CapsuleColliderSettings, the ballistic marker.
engine::GameObject& AsProjectile(engine::GameObject& object, engine::Container& scope);
/// Crates and other placed objects: box, body, health and loot when configured, obstacle.
engine::GameObject& AsGameObject(engine::GameObject& object, engine::Container& scope);
/// A trigger box from ColliderSettings; the objective component joins with the level's objectives.
engine::GameObject& AsObjective(engine::GameObject& object, engine::Container& scope);
/// Tag "Floor"; the last renderer of the hierarchy gets the Floor layer, a mesh collider and the
/// projectile-swallowing floor.
engine::GameObject& AsTerrain(engine::GameObject& object, engine::Container& scope);
/// CameraSettings handed to the object's camera rig (the least rig is attached when it has none).
engine::GameObject& AsCamera(engine::GameObject& object, engine::Container& scope);
/// A pick-up lying in the level: layer Player, a collectable, a box the size of the renderer's
/// mesh and, when configured, a free-falling body that does not turn. Pick-ups never collide with
/// each other or with the player's layer.
engine::GameObject& AsCollectable(engine::GameObject& object, engine::Container& scope);
/// A body from RidgidBodySettings; null when the configuration has none.
engine::Rigidbody* SetupRigidBody(engine::GameObject& object, const IPrefabConfiguration& config);
/// A fixed platform under a menu character model.
engine::GameObject& As3DPlatform(engine::GameObject& object, engine::Container& scope);
/// Puts the object on the surface found within 100 units straight below it; unmoved when there
/// is none or what is below has no renderer.
void OnFloor(engine::GameObject& object);

}  // namespace tarnwell::core
