/*
 * Turns a scene object into a pick-up. AsLootCollectable looks up the object's prefab
 * configuration, attaches the Collectable, and takes the collider box and scale modifier from that
 * configuration. SetupLootRigidBody then adds the physics body from the same configuration.
 */
#include "inventory/LootCollectable.h"

#include "core/config/IPrefabConfigurationProvider.h"
#include "core/prefabs/AttachInjected.h"
#include "core/records/ColliderSettings.h"
#include "core/records/RigidBodySettings.h"
#include "engine/physics/BoxCollider.h"
#include "inventory/Collectable.h"

namespace tarnwell::inventory {

engine::GameObject& AsLootCollectable(engine::GameObject& object, engine::Container& scope) {
    const core::IPrefabConfiguration* config =
        scope.Resolve<core::IPrefabConfigurationProvider>()->GetConfigFor(&object);
    auto& collectable = core::AttachInjected<Collectable>(object, scope);
    // An object without configuration still becomes a Collectable, but gets no box, scale modifier
    // or body here.
    if (config == nullptr)
        return object;
    const auto& collider =
        config->GetConfigurationValue<core::ColliderSettings>(core::Config::ColliderSettings);
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.SetSize(collider.Size);
    box.SetCenter(collider.ColliderCenter);
    collectable.SetScaleModifer(config->GetConfigurationValue<float>(core::Config::ScaleModifier));
    SetupLootRigidBody(object, *config);
    return object;
}

// Expects the configuration to hold the rigid body settings, as it reads them without asking
// first. The new body is returned so that a caller can go on adjusting it.
engine::Rigidbody& SetupLootRigidBody(engine::GameObject& object, const core::IPrefabConfiguration& config) {
    const auto& settings =
        config.GetConfigurationValue<core::RigidBodySettings>(core::Config::RidgidBodySettings);
    auto& body = object.AddComponent<engine::Rigidbody>();
    body.SetMass(settings.RigidBodyMass);
    body.SetDrag(settings.RigidBodyDrag);
    body.SetAngularDrag(settings.RigidBodyAngularDrag);
    body.SetUseGravity(settings.RigidBodyUseGravity);
    body.SetIsKinematic(settings.RigidBodyIsKinematic);
    body.SetCollisionDetectionModeValue(settings.RigidBodyCollisionDetection);
    body.SetConstraints(settings.RigidBodyConstraints);
    return body;
}

}  // namespace tarnwell::inventory
