/*
 * Destroys a colliding object when its lower-cased name contains "projectile" anywhere:
 * "Arrow.Projectile" goes, "Arrow" stays, and a collision without an object is ignored.
 */
#include "inventory/world/FloorCollider.h"

#include "core/config/CleanName.h"
#include "engine/physics/Collision.h"
#include "engine/scene/World.h"

namespace tarnwell::inventory {

void FloorCollider::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.gameObject == nullptr)
        return;
    if (core::ToLowerInvariant(collision.gameObject->Name()).find("projectile") != std::string::npos)
        GetWorld().Destroy(*collision.gameObject);
}

}  // namespace tarnwell::inventory
