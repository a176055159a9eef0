#pragma once
// The behaviour classes of the AI, bound under IAIBehavior as new objects per request, in the
// order the level scene binds them: the factory takes the first class that stands for a state.

#include "engine/di/Container.h"

namespace tarnwell::actors {

/// Binds the eight behaviour classes, each transient, in their fixed order.
void BindAiBehaviours(engine::Container& scope);

}  // namespace tarnwell::actors
