#pragma once
// The AI tick of one character: in the physics step, on the first step of each second and on
// every step of the second half of each second, the current behaviour names a destination and
// the character's IMovable walks there.

#include "actors/ai/AISystem.h"
#include "core/contracts/actors/IInputController.h"
#include "core/contracts/actors/IMovable.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace tarnwell::actors {

class AiInputController final : public engine::Component, public core::IInputController {
public:
    /// Seconds past each whole second from which the tick runs again.
    static constexpr double kTickInterval = 0.5;

    [[nodiscard]] core::IMovable* Movable() const override;

    void Start() override;
    void FixedUpdate() override;

private:
    engine::Handle<AISystem> aiSystem_;
    engine::Handle<engine::NavMeshAgent> agent_;
    engine::Handle<engine::Animator> animator_;
    // Looked up again only once the one found is gone: the search casts every component.
    mutable engine::Handle<core::IMovable> movable_;
    double nextUpdate_ = 0.0;
};

}  // namespace tarnwell::actors
