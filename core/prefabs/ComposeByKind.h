#pragma once
// The kind dispatch that turns a fresh template instance into a working entity: the first of the
// kinds below found in the item's name picks its composer (unit actors and player unit actors
// two, character first). A name of no listed kind comes back as made.
//
// Resource, Money, Explosive, Weapon, Projectile, Enviroment, UnitActor (+ enemy),
// PlayerUnitActor (+ player), GameObject, Objective, Terrain, PlayerController, Camera, and
// Collectable when asked for.

#include "core/prefabs/EntityComposers.h"

#include <string_view>

namespace tarnwell::core {

enum class CollectableComposition {
    /// Collectables come back as made.
    None,
    /// Collectables are made pickups, after every other kind was tested.
    AsCollectable,
};

/// Returns the instance.
engine::GameObject& ComposeByKind(const EntityComposers& composers, std::string_view itemName,
                                  engine::GameObject& prefab, engine::Container& scope,
                                  CollectableComposition collectables);

}  // namespace tarnwell::core
