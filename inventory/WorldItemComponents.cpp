/*
 * Puts the components of items lying or acting in the world into the registry: pick-ups, drop
 * methods, explosives, visuals, power-ups and the shield. Each type is registered under its own
 * name, and some also pair field names with member pointers, so that those members can be reached
 * by name.
 */
#include "inventory/WorldItemComponents.h"

#include "inventory/Collectable.h"
#include "inventory/CollectableDropMethod.h"
#include "inventory/CollectableMoneyDropMethod.h"
#include "inventory/Explosive.h"
#include "inventory/ExplosiveDropMethod.h"
#include "inventory/FloorCollider.h"
#include "inventory/ItemAnimation.h"
#include "inventory/LaserPreviewVisual.h"
#include "inventory/Lootable.h"
#include "inventory/PlayerShield.h"
#include "inventory/Powerup.h"
#include "inventory/RocketImpact.h"
#include "inventory/TimedDetonator.h"
#include "inventory/WalletInventoryGameObject.h"

namespace tarnwell::inventory {

void RegisterWorldItemComponents(engine::ComponentRegistry& registry) {
    registry.Register<Collectable>("Collectable");
    registry.Register<CollectableDropMethod>("CollectableDropMethod");
    registry.Register<CollectableMoneyDropMethod>("CollectableMoneyDropMethod");
    registry.Register<Lootable>("Lootable");
    registry.Register<RdxExplosive>("RdxExplosive");
    registry.Register<TimedDetonator>("TimedDetonator")
        .Field("explosionTimer", &TimedDetonator::explosionTimer);
    registry.Register<ExplosiveDropMethod>("ExplosiveDropMethod");
    registry.Register<FloorCollider>("FloorCollider");
    registry.Register<LaserPreviewVisual>("LaserPreviewVisual");
    registry.Register<RocketImpact>("RocketImpact")
        .Field("effectName", &RocketImpact::effectName)
        .Field("impactRadius", &RocketImpact::impactRadius)
        .Field("impactForce", &RocketImpact::impactForce)
        .Field("upwardModifier", &RocketImpact::upwardModifier);
    // ItemAnimation and SpinAndBounce2 expose the same three field names but bind them to their
    // own members, so a change to one type does not carry over to the other.
    registry.Register<ItemAnimation>("ItemAnimation")
        .Field("spinRate", &ItemAnimation::spinRate)
        .Field("bounceAmount", &ItemAnimation::bounceAmount)
        .Field("bounceSpeed", &ItemAnimation::bounceSpeed);
    registry.Register<SpinAndBounce2>("SpinAndBounce2")
        .Field("spinRate", &SpinAndBounce2::spinRate)
        .Field("bounceAmount", &SpinAndBounce2::bounceAmount)
        .Field("bounceSpeed", &SpinAndBounce2::bounceSpeed);
    registry.Register<PowerupHealth>("PowerupHealth");
    registry.Register<PowerupShield>("PowerupShield");
    // The reference name starts with an underscore that the member lacks. The string and the
    // member are separate, so renaming the member leaves the registered name as it was.
    registry.Register<PlayerShield>("PlayerShield")
        .Field("duration", &PlayerShield::duration)
        .Reference("_durationVisual", &PlayerShield::durationVisual);
    // No field is listed, since the wallet content is a runtime object handed over through
    // SetWalletContent.
    registry.Register<WalletInventoryGameObject>("WalletInventoryGameObject");
}

}  // namespace tarnwell::inventory
