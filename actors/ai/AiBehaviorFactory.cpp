/*
 * Turns a requested state into a new behaviour object: Make finds the first bound class whose
 * state matches and has the container build another of it, and Create initialises that or falls
 * back to Unsuspecting.
 */
#include "actors/ai/AiBehaviorFactory.h"

#include "actors/ai/AIBehaviorBase.h"
#include "actors/ai/AiRandomSeed.h"

#include <typeinfo>
#include <utility>

namespace tarnwell::actors {

AiBehaviorFactory::AiBehaviorFactory(std::vector<std::shared_ptr<core::IAIBehavior>> behaviours,
                                     engine::Container& scope)
    : behaviours_(std::move(behaviours)), scope_(scope), seeds_(kAiRandomSeed) {}

std::shared_ptr<core::IAIBehavior> AiBehaviorFactory::Create(engine::NavMeshAgent& agent,
                                                             core::BehaviouralState state,
                                                             core::BehaviouralChangeCallback callback,
                                                             bool isOverriding) {
    if (auto made = Make(state)) {
        made->Initialise(agent, state, std::move(callback), isOverriding);
        return made;
    }
    return Make(core::BehaviouralState::Unsuspecting);
}

std::shared_ptr<core::IAIBehavior> AiBehaviorFactory::Make(core::BehaviouralState state) {
    for (const auto& bound : behaviours_) {
        if (bound == nullptr || bound->GetBehaviouralStateType() != state)
            continue;
        // typeid on a reference to a polymorphic object gives its concrete class, which is what
        // the container must build; the bound object itself is never handed out.
        const core::IAIBehavior& prototype = *bound;
        auto made = scope_.ResolveClass<core::IAIBehavior>(typeid(prototype));
        // Only classes derived from AIBehaviorBase take a seed, and only they advance seeds_.
        if (auto* base = dynamic_cast<AIBehaviorBase*>(made.get()))
            base->Reseed(seeds_());
        return made;
    }
    return nullptr;
}

}  // namespace tarnwell::actors
