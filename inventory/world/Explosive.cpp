/*
 * Runs a charge from arming to blast. Detonate passes the charge to a detonator object, and
 * Explode shows the effect, gathers the objects in range, applies the force and destroys the
 * charge. Initialize has to run before Explode, because the layer mask is 0 until then.
 */
#include "inventory/world/Explosive.h"

#include "core/contracts/actors/IDamageable.h"
#include "core/prefabs/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/World.h"
#include "inventory/world/TimedDetonator.h"

#include <algorithm>
#include <string>
#include <vector>

namespace tarnwell::inventory {

Explosive::Explosive(std::shared_ptr<core::IGamePrefabRepository> prefabRepository)
    : prefabRepository_(std::move(prefabRepository)) {}

void Explosive::Initialize() {
    MyLayerMask = engine::LayerCollisionMatrix::Bit(static_cast<int>(core::Layers::Enemy)) |
                  engine::LayerCollisionMatrix::Bit(static_cast<int>(core::Layers::Damageable));
    // The sphere takes the radius as it is now; a later change of explosionRadius reaches the
    // blast but not this collider.
    auto& sphere = Owner().AddComponent<engine::SphereCollider>();
    sphere.SetRadius(explosionRadius);
    sphere.SetIsTrigger(true);
    radiusCollider_ = &sphere;
}

void Explosive::Explode() {
    const glm::vec3 origin = GetTransform().Position();
    if (PrefabConfiguration != nullptr && PrefabConfiguration->HasConfiguration(core::Config::ParticleName)) {
        const auto& effectName =
            PrefabConfiguration->GetConfigurationValue<std::string>(core::Config::ParticleName);
        // A radius of 5 gives the effect a scale of 0.5 on each axis.
        if (engine::GameObject* effect =
                prefabRepository_->GetPrefabInstance(effectName, origin, GetTransform().Rotation()))
            effect->GetTransform().SetLocalScale(glm::vec3(0.1f * explosionRadius));
    }
    std::vector<engine::GameObject*> reached;
    if (auto* physics = GetWorld().FindModule<engine::PhysicsWorld>()) {
        for (engine::Collider* collider : physics->OverlapSphere(origin, explosionRadius, MyLayerMask)) {
            engine::GameObject* object = &collider->Owner();
            // The overlap reports colliders, not objects: one with three colliders in range would
            // otherwise take the force three times.
            if (object != &Owner() && std::find(reached.begin(), reached.end(), object) == reached.end())
                reached.push_back(object);
        }
    }
    // Asked through the virtual call, so an RdxExplosive with nitrogen 3 and the default 3.3
    // strikes with 9.9.
    const float force = GetExplosionForce();
    for (engine::GameObject* object : reached) {
        if (auto* damageable = object->GetComponent<core::IDamageable>())
            damageable->TakeExplosiveForce(force, origin, explosionRadius);
    }
    GetWorld().Destroy(Owner());
}

void Explosive::Detonate() {
    // Later calls reuse the detonator made by the first.
    if (detonator_.Get() == nullptr) {
        engine::GameObject& made = GetWorld().CreateGameObject("DefaultDetonator", &Owner().GetScene());
        made.AddComponent<TimedDetonator>().Initialize(kDetonatorDelay);
        detonator_ = &made;
    }
    if (auto* detonator = detonator_->GetComponent<core::IDetonator>())
        detonator->Detonate(*this);
}

}  // namespace tarnwell::inventory
