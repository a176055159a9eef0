#include "inventory/world/TimedDetonator.h"

#include "core/contracts/inventory/IExplosive.h"
#include "engine/scene/World.h"

namespace tarnwell::inventory {

void TimedDetonator::Detonate(core::IExplosive& explosive) {
    explosive_ = dynamic_cast<engine::Component*>(&explosive);
}

void TimedDetonator::Update() {
    if (HasDetonated || explosive_.Get() == nullptr)
        return;
    explosionTimer -= GetWorld().GetClock().DeltaTime();
    if (explosionTimer > 0.0f)
        return;
    // Spent even when the blast fails: a charge goes off once.
    HasDetonated = true;
    if (auto* explosive = dynamic_cast<core::IExplosive*>(explosive_.Get()))
        explosive->Explode();
}

}  // namespace tarnwell::inventory
