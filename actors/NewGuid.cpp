/*
 * Wraps the engine's random Guid call and keeps no state.
 */
#include "actors/NewGuid.h"

namespace tarnwell::actors {

engine::Guid NewGuid() {
    return engine::Guid::NewRandom();
}

}  // namespace tarnwell::actors
