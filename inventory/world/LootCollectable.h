#pragma once
// How loot turns a fresh object into a physical pick-up: the collectable, a box collider and a
// body, all from the object's own configuration. (Composition has its own form, which sizes the
// box from the renderer and puts the pick-up on the player's layer.)

#include "core/config/IPrefabConfiguration.h"
#include "engine/di/Container.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace tarnwell::inventory {

/// An injected Collectable, a box from ColliderSettings, the collectable's ScaleModifier (both from
/// the kind's default configuration when the object's own has no ColliderSettings), then
/// SetupLootRigidBody. Returns the object. Required keys fail with the configuration error.
engine::GameObject& AsLootCollectable(engine::GameObject& object, engine::Container& scope);

/// A rigid body with every RidgidBodySettings value but the interpolation (key required).
engine::Rigidbody& SetupLootRigidBody(engine::GameObject& object, const core::IPrefabConfiguration& config);

}  // namespace tarnwell::inventory
