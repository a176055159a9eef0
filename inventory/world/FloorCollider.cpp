#include "inventory/world/FloorCollider.h"

#include "core/config/CleanName.h"
#include "engine/physics/Collision.h"
#include "engine/scene/World.h"

namespace tarnwell::inventory {

void FloorCollider::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.gameObject == nullptr)
        return;
    if (core::ContainsIgnoringCase(collision.gameObject->Name(), "projectile"))
        GetWorld().Destroy(*collision.gameObject);
}

}  // namespace tarnwell::inventory
