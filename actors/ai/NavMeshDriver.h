#pragma once
// The enemies' move driver: hands destinations to the character's navigation agent and tells
// the animation what the agent wants, so that the walk (and its root motion) follows the path.
// A zero destination leaves the agent walking to where it was going.

#include "core/actors/IMoveDriver.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/Handle.h"

#include <functional>

namespace tarnwell::actors {

/// The animation side of a move: desired velocity, destination, current speed.
using AnimationSyncMove = std::function<void(const glm::vec3&, const glm::vec3&, float)>;

class NavMeshDriver final : public core::IMoveDriver {
public:
    /// `syncMove` may be empty: nothing is animated.
    NavMeshDriver(engine::Handle<engine::NavMeshAgent> agent, AnimationSyncMove syncMove);

    void Move(const glm::vec3& destination, engine::GameObject& movable, engine::Animator* animator) override;
    /// Always false.
    [[nodiscard]] bool IsMoving() const override { return false; }

private:
    engine::Handle<engine::NavMeshAgent> agent_;
    AnimationSyncMove syncMove_;
};

}  // namespace tarnwell::actors
