#pragma once
// The composers of characters: every unit actor (collider, animation, audio, health and shield),
// then enemies (body, navigation agent, shoot controller) or the player (character controller,
// player controller, audio listener, visuals), and player controllers. Each reads the instance's
// configuration by its clean name; a required key that is missing ends it with the configuration
// error, the steps already done staying done.

#include "core/config/IPrefabConfiguration.h"
#include "engine/di/Container.h"
#include "engine/scene/GameObject.h"

namespace tarnwell::core {

engine::GameObject& AsUnitActor(engine::GameObject& object, engine::Container& scope);
engine::GameObject& AsEnemy(engine::GameObject& object, engine::Container& scope);
/// Without a current level in the scene context the player composes without level data.
engine::GameObject& AsPlayer(engine::GameObject& object, engine::Container& scope);
/// A character model on a menu platform: animation, a body that can only fall, a capsule and the
/// player's saved loadout.
engine::GameObject& AsAnimatedStaticUnitActor(engine::GameObject& object, engine::Container& scope);
/// SetConfig of the object's shoot controller from PlayerControllerSettings; nothing without one.
engine::GameObject& AsPlayerController(engine::GameObject& object, engine::Container& scope);
/// A capsule from ColliderSettings.
void SetupCapsuleCollider(engine::GameObject& object, const IPrefabConfiguration& config);

}  // namespace tarnwell::core
