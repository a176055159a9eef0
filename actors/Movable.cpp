/*
 * Passes movement on to an exchangeable driver and holds one flag, canMove_, that trigger contacts
 * and SetCanMove both write; the last write wins. Until a driver is given, Move does nothing.
 */
#include "actors/Movable.h"

#include "core/prefabs/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"

namespace tarnwell::actors {

void Movable::Init(std::shared_ptr<core::IMoveDriver> driver) {
    moveDriver_ = std::move(driver);
}

void Movable::Start() {
    animator_ = Owner().GetComponent<engine::Animator>();
    rigidbody_ = Owner().GetComponent<engine::Rigidbody>();
    // Overrides any SetCanMove(false) made before Start.
    canMove_ = true;
}

void Movable::Move(const glm::vec3& destination) {
    if (moveDriver_ == nullptr)
        return;
    // A frozen character still calls its driver, with a zero destination, so the driver goes on
    // running and can react to the stop.
    moveDriver_->Move(canMove_ ? destination : glm::vec3(0.0f), Owner(), animator_.Get());
}

bool Movable::TouchesPlayer(const engine::Collider& other) const {
    return Owner().Layer() == static_cast<int>(core::Layers::Enemy) &&
           other.Owner().CompareTag(core::LayerName(core::Layers::Player));
}

void Movable::OnTriggerEnter(engine::Collider& other) {
    if (TouchesPlayer(other))
        canMove_ = false;
}

void Movable::OnTriggerExit(engine::Collider& other) {
    if (TouchesPlayer(other))
        canMove_ = true;
}

}  // namespace tarnwell::actors
