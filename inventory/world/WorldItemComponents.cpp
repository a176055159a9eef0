/*
 * Ties component classes to the type names that templates use, through one function that fills the
 * registry it is given. Some entries also tie a data name to a public member, which makes that
 * member settable from a template. The strings are the contract with the template data: renaming a
 * class or member is harmless here, while changing a string cuts off data written with the old
 * one.
 */
#include "inventory/world/WorldItemComponents.h"

#include "inventory/wielded/ItemAnimation.h"
#include "inventory/wielded/LaserPreviewVisual.h"
#include "inventory/wielded/WalletInventoryGameObject.h"
#include "inventory/world/Collectable.h"
#include "inventory/world/CollectableDropMethod.h"
#include "inventory/world/CollectableMoneyDropMethod.h"
#include "inventory/world/Explosive.h"
#include "inventory/world/ExplosiveDropMethod.h"
#include "inventory/world/FloorCollider.h"
#include "inventory/world/Lootable.h"
#include "inventory/world/PlayerShield.h"
#include "inventory/world/Powerup.h"
#include "inventory/world/RocketImpact.h"
#include "inventory/world/TimedDetonator.h"

namespace tarnwell::inventory {

void RegisterWorldItemComponents(engine::ComponentRegistry& registry) {
    registry.Register<Collectable>("Collectable");
    registry.Register<CollectableDropMethod>("CollectableDropMethod");
    registry.Register<CollectableMoneyDropMethod>("CollectableMoneyDropMethod");
    registry.Register<Lootable>("Lootable");
    registry.Register<RdxExplosive>("RdxExplosive");
    // Left at its default of 0, the timer runs out on the first Update after arming. HasDetonated
    // is run-time state and is not offered to templates.
    registry.Register<TimedDetonator>("TimedDetonator")
        .Field("explosionTimer", &TimedDetonator::explosionTimer);
    registry.Register<ExplosiveDropMethod>("ExplosiveDropMethod");
    registry.Register<FloorCollider>("FloorCollider");
    registry.Register<LaserPreviewVisual>("LaserPreviewVisual");
    // The reach and the lifetimes are compile-time constants, so a template can tune the blast but
    // not these.
    registry.Register<RocketImpact>("RocketImpact")
        .Field("effectName", &RocketImpact::effectName)
        .Field("impactRadius", &RocketImpact::impactRadius)
        .Field("impactForce", &RocketImpact::impactForce)
        .Field("upwardModifier", &RocketImpact::upwardModifier);
    registry.Register<ItemAnimation>("ItemAnimation")
        .Field("spinRate", &ItemAnimation::spinRate)
        .Field("bounceAmount", &ItemAnimation::bounceAmount)
        .Field("bounceSpeed", &ItemAnimation::bounceSpeed);
    // Uses the same three data names as ItemAnimation but binds them to this class's own members,
    // so a field added to one has to be added to the other by hand.
    registry.Register<SpinAndBounce2>("SpinAndBounce2")
        .Field("spinRate", &SpinAndBounce2::spinRate)
        .Field("bounceAmount", &SpinAndBounce2::bounceAmount)
        .Field("bounceSpeed", &SpinAndBounce2::bounceSpeed);
    registry.Register<PowerupHealth>("PowerupHealth");
    registry.Register<PowerupShield>("PowerupShield");
    // The data name has a leading underscore that the member lacks; the string is what has to
    // match.
    registry.Register<PlayerShield>("PlayerShield")
        .Field("duration", &PlayerShield::duration)
        .Reference("_durationVisual", &PlayerShield::durationVisual);
    registry.Register<WalletInventoryGameObject>("WalletInventoryGameObject");
}

}  // namespace tarnwell::inventory
