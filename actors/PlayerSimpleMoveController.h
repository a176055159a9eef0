#pragma once
// Moves its character from the player's input every frame, without aiming or firing: the
// moving half of the automatic shoot controller, for controller templates that carry only it.

#include "core/contracts/actors/IInputController.h"
#include "core/contracts/actors/IInputManager.h"
#include "core/contracts/actors/IMovable.h"
#include "engine/di/Inject.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <memory>

namespace tarnwell::actors {

class PlayerSimpleMoveController final : public engine::Component, public core::IInputController {
public:
    using Inject = engine::Deps<core::IInputManager>;
    explicit PlayerSimpleMoveController(std::shared_ptr<core::IInputManager> inputManager);

    [[nodiscard]] core::IMovable* Movable() const override { return movable_.Get(); }

    /// Finds the IMovable on this object or up its parent chain.
    void Start() override;
    /// Moves by the input; logs "Movable not found" when there is no movable.
    void Update() override;

    /// The first IMovable on `object` or up its parent chain, or null.
    [[nodiscard]] static core::IMovable* FindMovable(const engine::GameObject& object);
    /// One frame of steering: `movable` moves by the input vector, unchanged.
    static void MoveByInput(core::IMovable* movable, core::IInputManager& inputManager);

private:
    std::shared_ptr<core::IInputManager> inputManager_;
    engine::Handle<core::IMovable> movable_;
};

}  // namespace tarnwell::actors
