#pragma once
// The plain objective, the end point of a level: it reports itself when it starts and completes
// when the player walks into its trigger, stopping the player there. It completes once; later
// entries only stop the player again.

#include "core/events/IEventManager.h"
#include "engine/di/Inject.h"
#include "engine/scene/Component.h"

#include <memory>

namespace tarnwell::level {

class Objective final : public engine::Component {
public:
    using Inject = engine::Deps<core::IEventManager>;
    explicit Objective(std::shared_ptr<core::IEventManager> eventManager);

    /// Raises ObjectiveSpawned.
    void Start() override;
    /// For an object tagged "Player": ObjectiveComplete the first time, and the player stops.
    void OnTriggerEnter(engine::Collider& other) override;

    [[nodiscard]] bool Completed() const { return completed_; }

private:
    std::shared_ptr<core::IEventManager> eventManager_;
    bool completed_ = false;
};

}  // namespace tarnwell::level
