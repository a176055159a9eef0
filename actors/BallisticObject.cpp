#include "actors/BallisticObject.h"

#include "core/events/payloads/CollisionEventPayload.h"
#include "core/prefabs/PooledObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <utility>

namespace tarnwell::actors {

BallisticObject::BallisticObject(std::shared_ptr<core::IEventManager> eventManager,
                                 std::shared_ptr<core::IPrefabConfigurationProvider> configProvider)
    : eventManager_(std::move(eventManager)),
      configProvider_(std::move(configProvider)),
      // Made with the projectile, so that its first impact in a fight allocates nothing.
      impact_(std::make_shared<core::CollisionEventPayload>(
          nullptr, nullptr, glm::vec3(0.0f), glm::vec3(0.0f), nullptr, nullptr, nullptr, nullptr, 0.0f)) {}

void BallisticObject::OnCollisionEnter(const engine::Collision& collision) {
    engine::GameObject* other = collision.gameObject;
    if (isInternalDead_ || other == nullptr || other->Name() == Owner().Name())
        return;
    // A pooled one is switched off by the frame's timed calls, after every contact is delivered:
    // the other party still meets it, as it would a projectile destroyed at the end of the frame.
    if (auto* pooled = Owner().GetComponent<core::PooledObject>())
        pooled->Deactivate(0.0f);
    else
        GetWorld().Destroy(Owner());
    isInternalDead_ = true;

    const engine::ContactPoint& last = collision.contacts.back();
    engine::Collider* own = last.thisCollider;
    const glm::vec3 point = own != nullptr ? own->GetTransform().Position() : GetTransform().Position();
    core::CollisionEventPayload impact(other, &Owner(), point, last.normal,
                                       configProvider_->GetConfigFor(&Owner()),
                                       configProvider_->GetConfigFor(other), this, own, 0.0f);
    // The last payload serves again once no listener keeps it: a pooled projectile hits again and again.
    if (impact_ == nullptr || impact_.use_count() != 1)
        impact_ = std::make_shared<core::CollisionEventPayload>(std::move(impact));
    else
        *impact_ = std::move(impact);
    eventManager_->TriggerEvent(core::EventType::ProjectileImpact, impact_);
}

void BallisticObject::OnEnable() {
    IsDead = false;
    isInternalDead_ = false;
}

bool HadEarlierImpact(engine::GameObject& other) {
    auto* marker = other.GetComponent<BallisticObject>();
    if (marker == nullptr)
        return false;
    if (marker->IsDead)
        return true;
    marker->IsDead = true;
    return false;
}

}  // namespace tarnwell::actors
