#pragma once
// The heads-up attachments of composition, as the scene binds them (core/game/HeadsUpComposers.h):
// the health bar ("PlayerHud.UICanvas" with a HealthBar on the entity), the speech bubble
// ("ActorDialog.UICanvas" with an ActorDialog, hidden) and the do-nothing inventory interface of a
// menu model, each canvas hung under the entity at its origin with sort order -1, plane distance 2
// and the main camera. In world space a canvas faces the camera and stands above the entity: as
// the entity's DamagableSettings.DisplaySettings place it, else 0.01 units per layout unit,
// 2 × the entity's height scale + 0.2 up (the bubble 2.5 × + 0.2).

#include "core/game/HeadsUpComposers.h"

#include <memory>

namespace tarnwell::core {

engine::GameObject& ComposeHealthBar(engine::GameObject& object, engine::Container& scope,
                                     engine::RenderMode renderMode);
engine::GameObject& ComposeActorDialog(engine::GameObject& object, engine::Container& scope,
                                       engine::RenderMode renderMode);
engine::GameObject& ComposeInventoryUI(engine::GameObject& object, engine::Container& scope,
                                       engine::RenderMode renderMode);
/// An InGameUI with the scope's services on `object`.
void AttachInGameUI(engine::GameObject& object, engine::Container& scope);

[[nodiscard]] std::shared_ptr<HeadsUpComposers> MakeHeadsUpComposers();

}  // namespace tarnwell::core
