/*
 * Builds a pick-up out of a plain object by adding components and filling them from configuration.
 * AsLootCollectable finds the object's configuration, lets ShapeConfig choose where box and scale
 * come from, and hands the object on to SetupLootRigidBody for the body. The configuration
 * provider and the collectable's dependencies come from the container passed in.
 */
#include "inventory/world/LootCollectable.h"

#include "core/config/CleanName.h"
#include "core/config/IPrefabConfigurationProvider.h"
#include "core/config/PrefabConfigurationProvider.h"
#include "core/prefabs/AttachInjected.h"
#include "core/settings/ColliderSettings.h"
#include "core/settings/RigidBodySettings.h"
#include "engine/physics/BoxCollider.h"
#include "inventory/world/Collectable.h"

namespace tarnwell::inventory {
namespace {

// Some money amounts ("200.money", "500.money") configure only their value: their pick-up takes the
// box and scale of their kind's default, as any other key of the kind would.
const core::IPrefabConfiguration& ShapeConfig(const core::IPrefabConfiguration& own,
                                              const engine::GameObject& object, engine::Container& scope) {
    // Having its own ColliderSettings decides the whole shape: the scale modifier is then read
    // from the same configuration, never mixed with the default's.
    if (own.HasConfiguration(core::Config::ColliderSettings))
        return own;
    const std::string kindDefault =
        core::FallbackConfigName(core::ToLowerInvariant(core::GetCleanName(&object)));
    if (kindDefault.empty())
        return own;
    const core::IPrefabConfiguration* fallback =
        scope.Resolve<core::IPrefabConfigurationProvider>()->GetConfigFor(kindDefault);
    // A default without ColliderSettings is no help, so the own configuration is returned and the
    // caller's read of the required key reports the error.
    return fallback != nullptr && fallback->HasConfiguration(core::Config::ColliderSettings) ? *fallback
                                                                                             : own;
}

}  // namespace

engine::GameObject& AsLootCollectable(engine::GameObject& object, engine::Container& scope) {
    const core::IPrefabConfiguration* config =
        scope.Resolve<core::IPrefabConfigurationProvider>()->GetConfigFor(&object);
    // Attached before the configuration check, so an object without configuration still becomes a
    // collectable, but gets no box, scale modifier or body.
    auto& collectable = core::AttachInjected<Collectable>(object, scope);
    if (config == nullptr)
        return object;
    const core::IPrefabConfiguration& shape = ShapeConfig(*config, object, scope);
    const auto& collider =
        shape.GetConfigurationValue<core::ColliderSettings>(core::Config::ColliderSettings);
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.SetSize(collider.Size);
    box.SetCenter(collider.ColliderCenter);
    collectable.SetScaleModifer(shape.GetConfigurationValue<float>(core::Config::ScaleModifier));
    // The body reads the object's own configuration, not shape, even when the box came from the
    // kind's default.
    SetupLootRigidBody(object, *config);
    return object;
}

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
