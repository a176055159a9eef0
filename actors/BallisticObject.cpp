#include "actors/BallisticObject.h"

#include "core/events/payloads/CollisionEventPayload.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <utility>

namespace tarnwell::actors {

BallisticObject::BallisticObject(std::shared_ptr<core::IEventManager> eventManager,
                                 std::shared_ptr<core::IPrefabConfigurationProvider> configProvider)
    : eventManager_(std::move(eventManager)), configProvider_(std::move(configProvider)) {}

void BallisticObject::OnCollisionEnter(const engine::Collision& collision) {
    engine::GameObject* other = collision.gameObject;
    if (isInternalDead_ || other == nullptr || other->Name() == Owner().Name())
        return;
    GetWorld().Destroy(Owner());
    isInternalDead_ = true;

    const engine::ContactPoint& last = collision.contacts.back();
    engine::Collider* own = last.thisCollider;
    const glm::vec3 point = own != nullptr ? own->GetTransform().Position() : GetTransform().Position();
    eventManager_->TriggerEvent(
        core::EventType::ProjectileImpact,
        std::make_shared<core::CollisionEventPayload>(other, &Owner(), point, last.normal,
                                                      configProvider_->GetConfigFor(&Owner()),
                                                      configProvider_->GetConfigFor(other), this, own, 0.0f));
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
