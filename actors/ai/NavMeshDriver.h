#pragma once
// The enemies' move driver: hands destinations to the character's navigation agent and tells
// the animation what the agent wants, so that the walk (and its root motion) follows the path.
// A zero destination leaves the agent walking to where it was going.

#include "actors/AnimationSyncer.h"
#include "core/contracts/actors/IMoveDriver.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/Handle.h"

namespace tarnwell::actors {

class NavMeshDriver final : public core::IMoveDriver {
public:
    /// Without a syncer nothing is animated (the agent walks by itself).
    NavMeshDriver(engine::Handle<engine::NavMeshAgent> agent,
                  engine::Handle<AnimationSyncer> animationSyncer);

    void Move(const glm::vec3& destination, engine::GameObject& movable, engine::Animator* animator) override;
    /// Always false.
    [[nodiscard]] bool IsMoving() const override { return false; }

private:
    engine::Handle<engine::NavMeshAgent> agent_;
    engine::Handle<AnimationSyncer> animationSyncer_;
};

}  // namespace tarnwell::actors
