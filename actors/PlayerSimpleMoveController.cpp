/*
 * Passes the input manager's vector each frame to the movable that Start looked up on the owner or
 * its ancestors. Until Start has run there is nothing to move.
 */
#include "actors/PlayerSimpleMoveController.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"

namespace tarnwell::actors {

PlayerSimpleMoveController::PlayerSimpleMoveController(std::shared_ptr<core::IInputManager> inputManager)
    : inputManager_(std::move(inputManager)) {}

void PlayerSimpleMoveController::Start() {
    movable_ = FindMovable(Owner());
}

void PlayerSimpleMoveController::Update() {
    MoveByInput(movable_.Get(), *inputManager_);
}

core::IMovable* PlayerSimpleMoveController::FindMovable(const engine::GameObject& object) {
    return object.GetComponentInParent<core::IMovable>();
}

void PlayerSimpleMoveController::MoveByInput(core::IMovable* movable, core::IInputManager& inputManager) {
    // Start looks just once, so without a movable this warning repeats every frame.
    if (movable == nullptr) {
        engine::Log::Warning("Movable not found");
        return;
    }
    movable->Move(inputManager.GetDestination());
}

}  // namespace tarnwell::actors
