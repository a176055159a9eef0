/*
 * Binds each AI behaviour class to the one interface the factory collects them by; where two
 * classes stand for the same state, the earlier line wins.
 */
#include "actors/ai/AiBehaviourBindings.h"

#include "actors/ai/CombatAIBehaviours.h"
#include "actors/ai/StandingAIBehaviours.h"
#include "actors/ai/WanderingAIBehaviours.h"
#include "core/contracts/actors/IAIBehavior.h"

namespace tarnwell::actors {
namespace {

template <class Behaviour>
void BindBehaviour(engine::Container& scope) {
    // Transient because Initialise ties an object to one agent, state and callback, which
    // characters cannot share.
    scope.Bind<core::IAIBehavior>().To<Behaviour>().AsTransient();
}

}  // namespace

void BindAiBehaviours(engine::Container& scope) {
    BindBehaviour<PassiveAIBehaviour>(scope);
    BindBehaviour<AIBehaviorAggresive>(scope);
    BindBehaviour<AIBehaviorAttacking>(scope);
    BindBehaviour<ObliviousAIBehaviour>(scope);
    BindBehaviour<IdleNeutralAIBehaviour>(scope);
    BindBehaviour<IdleReceptiveAIBehaviour>(scope);
    BindBehaviour<IdleAIBehaviour>(scope);
    BindBehaviour<ByStandingAIBehaviour>(scope);
}

}  // namespace tarnwell::actors
