/*
 * Ties type names to component classes in the registry, and the names of tunable fields to their
 * data members. The strings are separate from the C++ identifiers: renaming a class or member here
 * leaves the registered name as it was, while changing a string changes the name it is found
 * under.
 */
#include "actors/MovementComponents.h"

#include "actors/AnimController.h"
#include "actors/AnimationSyncer.h"
#include "actors/Movable.h"
#include "actors/PlayerAutoShootController.h"
#include "actors/PlayerSimpleMoveController.h"

namespace tarnwell::actors {

void RegisterMovementComponents(engine::ComponentRegistry& registry) {
    registry.Register<Movable>("Movable");
    registry.Register<PlayerSimpleMoveController>("PlayerSimpleMoveController");
    registry.Register<PlayerAutoShootController>("PlayerAutoShootController");
    registry.Register<AnimationSyncer>("AnimationSyncer")
        .Field("movementSpeed", &AnimationSyncer::movementSpeed)
        .Field("turnDuration", &AnimationSyncer::turnDuration);
    registry.Register<AnimController>("AnimController")
        .Field("speed", &AnimController::speed)
        .Field("health", &AnimController::health);
}

}  // namespace tarnwell::actors
