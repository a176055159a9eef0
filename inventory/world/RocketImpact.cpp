#include "inventory/world/RocketImpact.h"

#include "core/prefabs/PooledObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"

#include <glm/gtc/quaternion.hpp>

namespace tarnwell::inventory {

void RocketImpact::Start() {
    // A pooled rocket is ended by whoever handed it out: destroyed here, it would be gone from
    // the pool, or end mid-flight in a later use.
    if (Owner().GetComponent<core::PooledObject>() == nullptr)
        GetWorld().Destroy(Owner(), kLifetime);
}

void RocketImpact::OnCollisionEnter(const engine::Collision& /*collision*/) {
    const glm::vec3 origin = GetTransform().Position();
    // Looking along the world's up direction.
    const glm::quat lookUp = glm::quatLookAtLH(glm::vec3(0, 1, 0), glm::vec3(0, 0, 1));
    if (!effectName.empty()) {
        if (engine::GameObject* effect = gpRepo_->GetGameObject(effectName, origin, lookUp, false))
            GetWorld().Destroy(*effect, kEffectLifetime);
    }
    auto* physics = GetWorld().FindModule<engine::PhysicsWorld>();
    if (physics == nullptr)
        return;
    for (engine::Collider* collider : physics->OverlapSphere(origin, kReach)) {
        auto* body = collider->Owner().GetComponent<engine::Rigidbody>();
        if (body == nullptr || &collider->Owner() == &Owner())
            continue;
        body->SetIsKinematic(false);
        body->AddExplosionForce(impactForce, origin, impactRadius, upwardModifier,
                                engine::ForceMode::Impulse);
    }
}

}  // namespace tarnwell::inventory
