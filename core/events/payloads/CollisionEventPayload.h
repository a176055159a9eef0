#pragma once
// The payload of hits and impacts. Its Message stays empty.

#include "core/config/IPrefabConfiguration.h"
#include "core/events/payloads/MessageEventPayload.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

#include <glm/vec3.hpp>

#include <utility>

namespace tarnwell::core {

class CollisionEventPayload final : public MessageEventPayload {
public:
    /// Takes its arguments in this order, which is not the order of the members.
    CollisionEventPayload(engine::Handle<engine::GameObject> objectHit,
                          engine::Handle<engine::GameObject> objectHitting, glm::vec3 collisionPoint,
                          glm::vec3 collisionNormal, const IPrefabConfiguration* objectHittingConfig,
                          const IPrefabConfiguration* objectHitConfig,
                          engine::Handle<engine::Component> initiatedBy,
                          engine::Handle<engine::Collider> collider, float collisionDamage)
        : CollisionDamage(collisionDamage),
          InitiatedBy(std::move(initiatedBy)),
          collider_(std::move(collider)),
          ObjectHit(std::move(objectHit)),
          ObjectHitting(std::move(objectHitting)),
          CollisionPoint(collisionPoint),
          CollisionNormal(collisionNormal),
          ObjectHittingConfig(objectHittingConfig),
          ObjectHitConfig(objectHitConfig) {}

    float CollisionDamage = 0.0f;
    /// The component that detected the contact.
    engine::Handle<engine::Component> InitiatedBy;

    /// The collider of the hit object that took the contact.
    [[nodiscard]] const engine::Handle<engine::Collider>& Collider() const { return collider_; }

private:
    engine::Handle<engine::Collider> collider_;

public:
    engine::Handle<engine::GameObject> ObjectHit;
    /// The projectile, particle emitter or character that hit.
    engine::Handle<engine::GameObject> ObjectHitting;
    glm::vec3 CollisionPoint{0.0f};
    glm::vec3 CollisionNormal{0.0f};
    const IPrefabConfiguration* ObjectHittingConfig = nullptr;
    const IPrefabConfiguration* ObjectHitConfig = nullptr;
};

}  // namespace tarnwell::core
