#pragma once
// Makes a fresh behaviour for a state and initialises it. The scene binds one class per state
// under IAIBehavior; the factory receives one of each, in binding order, and asks the scene's
// container for a new object of the first class that stands for the state, so every behaviour
// gets its services (and plays its gestures) as the container gives them. A state without a
// class gets a fresh, uninitialised wanderer of the class that stands for Unsuspecting: it has no
// callback, so the character never leaves that state by itself, and no character shares its
// destination.

#include "core/contracts/actors/IAiBehaviorFactory.h"
#include "engine/di/Container.h"
#include "engine/di/Inject.h"

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace tarnwell::actors {

class AiBehaviorFactory final : public core::IAiBehaviorFactory {
public:
    using Inject = engine::Deps<engine::All<core::IAIBehavior>, engine::Container>;
    /// `behaviours`: one of each class bound in `scope`, in binding order. The scope makes the new
    /// behaviours and must outlive the factory (it owns it).
    AiBehaviorFactory(std::vector<std::shared_ptr<core::IAIBehavior>> behaviours, engine::Container& scope);

    /// Null only when no class stands for Unsuspecting either.
    std::shared_ptr<core::IAIBehavior> Create(engine::NavMeshAgent& agent, core::BehaviouralState state,
                                              core::BehaviouralChangeCallback callback,
                                              bool isOverriding) override;

    /// Restarts the seeds of the behaviours made from now on: each behaviour draws its own, so
    /// behaviours differ from one another yet a scripted run repeats.
    void SetSeed(std::uint32_t seed) { seeds_.seed(seed); }

private:
    /// A new, freshly seeded object of the class bound for `state`; null when none is.
    [[nodiscard]] std::shared_ptr<core::IAIBehavior> Make(core::BehaviouralState state);

    std::vector<std::shared_ptr<core::IAIBehavior>> behaviours_;
    engine::Container& scope_;
    std::mt19937 seeds_;
};

}  // namespace tarnwell::actors
