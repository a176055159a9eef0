/*
 * Announces the objective when it starts, then completes it through a shared event manager once
 * the player enters its trigger.
 */
#include "level/Objective.h"

#include "core/contracts/actors/IMovable.h"
#include "core/events/payloads/GameObjectEventPayload.h"
#include "core/prefabs/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"

#include <utility>

namespace tarnwell::level {

Objective::Objective(std::shared_ptr<core::IEventManager> eventManager)
    : eventManager_(std::move(eventManager)) {}

void Objective::Start() {
    // The payload carries both the owning object and a handle to this component, so a listener can
    // reach either.
    eventManager_->TriggerEvent(core::EventType::ObjectiveSpawned,
                                std::make_shared<const core::GameObjectEventPayload>(
                                    &Owner(), nullptr, std::any(), engine::Handle<engine::Component>(this),
                                    engine::Handle<engine::GameObject>()));
}

void Objective::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& entering = other.Owner();
    if (!entering.CompareTag(core::LayerName(core::Layers::Player)))
        return;
    // Runs before the completion check so that re-entry stops the player too; a player without
    // this component still completes the objective.
    if (auto* movable = entering.GetComponent<core::IMovable>())
        movable->SetCanMove(false);
    // A second completion would count against another objective still open.
    if (completed_)
        return;
    // Set before the event goes out, so an entry caused by a listener cannot raise it twice.
    completed_ = true;
    eventManager_->TriggerEvent(core::EventType::ObjectiveComplete);
}

}  // namespace tarnwell::level
