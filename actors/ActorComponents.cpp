/*
 * Binds the actor classes to the type names that templates use, then passes the same registry on
 * to the AI and movement registrations.
 */
#include "actors/ActorComponents.h"

#include "actors/AimIKFacade.h"
#include "actors/BallisticObject.h"
#include "actors/DamageableObject.h"
#include "actors/MovementComponents.h"
#include "actors/UnitActor.h"
#include "actors/ai/AiComponents.h"

namespace tarnwell::actors {

void RegisterActorComponents(engine::ComponentRegistry& registry) {
    registry.Register<UnitActor>("UnitActor");
    registry.Register<DamageableObject>("DamageableObject");
    registry.Register<BallisticObject>("BallisticObject");
    // Each string is paired with the handle member it fills, so a renamed member leaves templates
    // valid as long as its string stays.
    registry.Register<AimIKFacade>("AimIKFacade")
        .Reference("ik", &AimIKFacade::ik)
        .Reference("look", &AimIKFacade::look)
        .Reference("recoil", &AimIKFacade::recoil)
        .Reference("hitReaction", &AimIKFacade::hitReaction);
    RegisterAiComponents(registry);
    RegisterMovementComponents(registry);
}

}  // namespace tarnwell::actors
