#pragma once
// Registers the actors' scene components under their type names, so templates can carry them:
// "UnitActor", "DamageableObject", "BallisticObject" and "AimIKFacade" (references "ik", "look",
// "recoil" and "hitReaction" to the character's solvers).

#include "engine/scene/ComponentRegistry.h"

namespace tarnwell::actors {

void RegisterActorComponents(engine::ComponentRegistry& registry);

}  // namespace tarnwell::actors
