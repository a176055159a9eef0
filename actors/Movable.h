#pragma once
// The one entry point that moves a character: controllers call Move, the move driver given by
// composition does the moving. An enemy stops taking destinations while it touches the player
// (trigger contact with a collider tagged "Player"), so it does not push into the player.

#include "core/contracts/actors/IMovable.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <memory>

namespace tarnwell::actors {

class Movable final : public engine::Component, public core::IMovable {
public:
    /// Called by composition right after the component is added.
    void Init(std::shared_ptr<core::IMoveDriver> driver);

    // ----- IMovable -----
    [[nodiscard]] std::shared_ptr<core::IMoveDriver> MoveDriver() const override { return moveDriver_; }
    void SetMoveDriver(std::shared_ptr<core::IMoveDriver> driver) override {
        moveDriver_ = std::move(driver);
    }
    [[nodiscard]] bool CanMove() const override { return canMove_; }
    void SetCanMove(bool canMove) override { canMove_ = canMove; }
    void Move(const glm::vec3& destination) override;

    /// The animator and rigid body of this object, looked up now; CanMove starts true.
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    /// True for a contact that freezes this character: an enemy touching the player.
    [[nodiscard]] bool TouchesPlayer(const engine::Collider& other) const;

    engine::Handle<engine::Animator> animator_;
    engine::Handle<engine::Rigidbody> rigidbody_;
    std::shared_ptr<core::IMoveDriver> moveDriver_;
    bool canMove_ = true;
};

}  // namespace tarnwell::actors
