/*
 * Turns plain scene objects into game objects by giving them layers, colliders, bodies and
 * injected components, with values taken from their prefab configuration where one is used. A
 * composer changes the object in place and returns the same reference, so calls can be chained.
 * Body settings pass through ApplyBody, whether for projectiles, placed objects or pick-ups.
 * Composers such as AsProjectile add their collider and body without looking for earlier ones,
 * while AsCollectable works on objects composed before and reuses the box and body it finds.
 * OnFloor is separate: it moves an object and needs the world's physics module.
 */
#include "composers/ObjectComposers.h"

#include "actors/BallisticObject.h"
#include "actors/DamageableObject.h"
#include "composers/ComposerReads.h"
#include "core/config/IPrefabConfigurationProvider.h"
#include "core/contracts/actors/ICamera.h"
#include "core/levels/ObjectiveSettings.h"
#include "core/levels/WaveObjectiveSettings.h"
#include "core/prefabs/AttachInjected.h"
#include "core/prefabs/Layers.h"
#include "core/settings/CameraSettings.h"
#include "core/settings/CapsuleColliderSettings.h"
#include "core/settings/ColliderSettings.h"
#include "core/settings/DamagableSettings.h"
#include "core/settings/NavMeshObstacleSettings.h"
#include "core/settings/RigidBodySettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"
#include "inventory/wielded/ExplosiveInventoryGameObject.h"
#include "inventory/wielded/InventoryGameObject.h"
#include "inventory/wielded/WalletInventoryGameObject.h"
#include "inventory/wielded/WeaponInventoryGameObject.h"
#include "inventory/world/Collectable.h"
#include "inventory/world/CollectableMoneyDropMethod.h"
#include "inventory/world/Explosive.h"
#include "inventory/world/FloorCollider.h"
#include "inventory/world/Lootable.h"
#include "level/InteractiveObjective.h"
#include "level/Objective.h"
#include "level/WaveObjective.h"

namespace tarnwell::core {
namespace {

constexpr float kFloorSearch = 100.0f;
// One flag per axis, joined bitwise. Position is left free, so a pick-up can fall and slide but
// not tip over.
constexpr int kFreezeRotation = RigidBodySettings::FreezeRotationX | RigidBodySettings::FreezeRotationY |
                                RigidBodySettings::FreezeRotationZ;
constexpr int kFreezeAll = 126;

int LayerOf(Layers layer) {
    return static_cast<int>(layer);
}

// With withConstraints false the configured constraints are ignored and the body keeps those it
// has. Placed objects use this; projectiles and SetupRigidBody pass true.
void ApplyBody(engine::Rigidbody& body, const RigidBodySettings& settings, bool withConstraints) {
    body.SetMass(settings.RigidBodyMass);
    body.SetDrag(settings.RigidBodyDrag);
    body.SetAngularDrag(settings.RigidBodyAngularDrag);
    body.SetUseGravity(settings.RigidBodyUseGravity);
    body.SetIsKinematic(settings.RigidBodyIsKinematic);
    body.SetCollisionDetectionModeValue(settings.RigidBodyCollisionDetection);
    if (withConstraints)
        body.SetConstraints(settings.RigidBodyConstraints);
}

// Returns the box so the caller can go on with it: AsObjective makes it a trigger, AsGameObject
// leaves it as it is.
engine::BoxCollider& AddBox(engine::GameObject& object, const ColliderSettings& settings) {
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.SetSize(settings.Size);
    box.SetCenter(settings.ColliderCenter);
    return box;
}

// The last renderer of the hierarchy, depth first with each object before its children.
engine::Renderer* LastRenderer(engine::GameObject& object) {
    // Starts with the object's own renderer, then lets each later subtree that has one replace it.
    // With renderers on the root and its first child but none under the second, the first child's
    // is returned; null means the hierarchy has none.
    engine::Renderer* last = object.GetComponent<engine::Renderer>();
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        if (engine::Renderer* below = LastRenderer(object.Child(i)))
            last = below;
    }
    return last;
}

}  // namespace

engine::GameObject& AsResource(engine::GameObject& object, engine::Container& scope) {
    object.SetLayer(LayerOf(Layers::Resource));
    AttachInjected<inventory::InventoryGameObject>(object, scope);
    return object;
}

engine::GameObject& AsMoney(engine::GameObject& object, engine::Container& scope) {
    object.SetLayer(LayerOf(Layers::Money));
    AttachInjected<inventory::CollectableMoneyDropMethod>(object, scope);
    AttachInjected<inventory::WalletInventoryGameObject>(object, scope);
    return object;
}

engine::GameObject& AsExplosive(engine::GameObject& object, engine::Container& scope) {
    // Radius is required before the object is touched, while Force and Nitrogen are read once the
    // layer is set and the charge attached.
    const IPrefabConfiguration& config = RequireConfig(object, scope, Config::Radius);
    object.SetLayer(LayerOf(Layers::Damageable));
    auto& charge = AttachInjected<inventory::RdxExplosive>(object, scope);
    charge.explosionRadius = Read<float>(config, Config::Radius);
    charge.explosionForce = Read<float>(config, Config::Force);
    charge.SetNitrogen(Read<std::int32_t>(config, Config::Nitrogen));
    // The charge gets the address of the configuration rather than a copy, so the configuration
    // has to stay alive as long as the charge uses it.
    charge.PrefabConfiguration = &config;
    AttachInjected<inventory::ExplosiveInventoryGameObject>(object, scope);
    return object;
}

engine::GameObject& AsWeapon(engine::GameObject& object, engine::Container& scope) {
    (void)scope.Resolve<IPrefabConfigurationProvider>()->GetConfigFor(&object);
    object.AddComponent<engine::AudioSource>();
    AttachInjected<inventory::WeaponInventoryGameObject>(object, scope);
    // The size is in local units: a root scale of 0.5 gives 0.1 / 0.5 = 0.2, which the scale
    // brings back to 0.1 in the world. abs keeps a mirrored, negative scale from producing a
    // negative size, and the lower bound of 0.001 prevents a division by zero. Just the object's
    // own scale is counted, not that of its parents.
    auto& box = object.AddComponent<engine::BoxCollider>();
    // Ten centimetres in the world: our weapon models carry their size in the root's scale,
    // which would otherwise shrink the hit box with them.
    box.SetSize(glm::vec3(0.1f) / glm::max(glm::abs(object.GetTransform().LocalScale()), glm::vec3(1e-3f)));
    if (engine::GameObject* aim = object.FindChild("Aim"))
        box.SetCenter(aim->GetTransform().LocalPosition());
    box.SetIsTrigger(true);
    return object;
}

engine::GameObject& AsProjectile(engine::GameObject& object, engine::Container& scope) {
    // The body settings are required before anything is added; the capsule settings are read when
    // the body is already on the object.
    const IPrefabConfiguration& config = RequireConfig(object, scope, Config::RidgidBodySettings);
    auto& body = object.AddComponent<engine::Rigidbody>();
    ApplyBody(body, Read<RigidBodySettings>(config, Config::RidgidBodySettings), true);
    const auto& capsuleSettings = Read<CapsuleColliderSettings>(config, Config::CapsuleColliderSettings);
    auto& capsule = object.AddComponent<engine::CapsuleCollider>();
    capsule.SetRadius(capsuleSettings.Radius);
    capsule.SetCenter(capsuleSettings.Center);
    capsule.SetHeight(capsuleSettings.Height);
    capsule.SetDirection(capsuleSettings.Direction);
    // Whether the projectile strikes things as a solid body or passes through them as a trigger is
    // decided by configuration, unlike the fixed choices for weapons, objectives and pick-ups.
    capsule.SetIsTrigger(capsuleSettings.IsTrigger);
    AttachInjected<actors::BallisticObject>(object, scope);
    return object;
}

engine::GameObject& AsGameObject(engine::GameObject& object, engine::Container& scope) {
    const IPrefabConfiguration& config = RequireConfig(object, scope, Config::ColliderSettings);
    object.SetLayer(LayerOf(Layers::Damageable));
    AddBox(object, Read<ColliderSettings>(config, Config::ColliderSettings));
    auto& body = object.AddComponent<engine::Rigidbody>();
    // The constraints are left out here, so a RigidBodyConstraints value in a placed object's
    // settings has no effect.
    ApplyBody(body, Read<RigidBodySettings>(config, Config::RidgidBodySettings), false);
    // Loot hangs on health: a LootList without DamagableSettings attaches nothing, since the loot
    // test sits inside this branch.
    if (config.HasConfiguration(Config::DamagableSettings)) {
        AttachInjected<actors::DamageableObject>(object, scope)
            .Init(Read<DamagableSettings>(config, Config::DamagableSettings).DamagableHealth);
        if (config.HasConfiguration(Config::LootList))
            AttachInjected<inventory::Lootable>(object, scope);
    }
    // The obstacle is not optional, unlike health and loot. It has its own centre and size,
    // independent of the collider box above.
    const auto& obstacleSettings = Read<NavMeshObstacleSettings>(config, Config::NavMeshObstascleSettings);
    auto& obstacle = AttachInjected<engine::NavMeshObstacle>(object, scope);
    obstacle.carving = obstacleSettings.Curve;
    obstacle.center = obstacleSettings.Center;
    obstacle.size = obstacleSettings.Size;
    return object;
}

engine::GameObject& AsObjective(engine::GameObject& object, engine::Container& scope) {
    const IPrefabConfiguration& config = RequireConfig(object, scope, Config::ColliderSettings);
    // A trigger reports what enters it without blocking movement, so characters can walk into the
    // objective's area.
    AddBox(object, Read<ColliderSettings>(config, Config::ColliderSettings)).SetIsTrigger(true);
    // The key's presence is tested first, then the type of the value under it, and for interactive
    // settings the ObjectiveType. No settings give a plain objective; settings of neither tested
    // type leave the object with the trigger box alone.
    if (!config.HasConfiguration(Config::ObjectiveSettings)) {
        AttachInjected<level::Objective>(object, scope);
    } else if (config.HoldsConfigurationOf<WaveObjectiveSettings>(Config::ObjectiveSettings)) {
        AttachInjected<level::WaveObjective>(object, scope);
    } else if (config.HoldsConfigurationOf<InteractiveObjectiveSettings>(Config::ObjectiveSettings)) {
        if (Read<InteractiveObjectiveSettings>(config, Config::ObjectiveSettings).ObjectiveType ==
            ObjectiveType::Interact)
            AttachInjected<level::InteractInteractiveObjective>(object, scope);
        else
            AttachInjected<level::DestroyInteractiveObjective>(object, scope);
    }
    return object;
}

engine::GameObject& AsTerrain(engine::GameObject& object, engine::Container& scope) {
    (void)scope.Resolve<IPrefabConfigurationProvider>()->GetConfigFor(&object);
    // The tag goes on the root, whereas the layer, collider and floor component go on the
    // renderer's object, which may be a descendant. Code that looks for the floor by tag and by
    // layer can therefore meet two different objects.
    object.SetTag(std::string(LayerName(Layers::Floor)));
    engine::Renderer* renderer = LastRenderer(object);
    if (renderer == nullptr) {
        engine::Log::Error("{0} has no renderer to make a floor of.", object.Name());
        return object;
    }
    engine::GameObject& surface = renderer->Owner();
    surface.SetLayer(LayerOf(Layers::Floor));
    auto& collider = surface.AddComponent<engine::MeshCollider>();
    // Of the renderers, a MeshRenderer is the one asked for a mesh here; with another kind the
    // collider is added but gets no mesh from this function.
    if (auto* mesh = dynamic_cast<engine::MeshRenderer*>(renderer))
        collider.SetSharedMesh(mesh->GetMesh());
    // Contacts reach the object that carries the collider, so the floor sits there.
    surface.AddComponent<inventory::FloorCollider>();
    return object;
}

engine::GameObject& AsCamera(engine::GameObject& object, engine::Container& scope) {
    const IPrefabConfiguration& config = RequireConfig(object, scope, Config::CameraSettings);
    const auto& settings = Read<CameraSettings>(config, Config::CameraSettings);
    // Looked up by interface, so the settings reach whichever component implements the rig.
    ICamera* rig = object.GetComponent<ICamera>();
    if (rig == nullptr) {
        engine::Log::Error("{0} has no camera rig.", object.Name());
        return object;
    }
    rig->SetConfig(settings.SpawnPosition, settings.Offset, settings.Rotation, settings.FieldOfView,
                   settings.FollowTarget, settings.LookAtTarget);
    return object;
}

engine::GameObject& AsCollectable(engine::GameObject& object, engine::Container& scope) {
    // A missing configuration is no error here: the object is returned untouched, before its layer
    // or components change.
    const IPrefabConfiguration* config = scope.Resolve<IPrefabConfigurationProvider>()->GetConfigFor(&object);
    if (config == nullptr)
        return object;
    object.SetLayer(LayerOf(Layers::Player));
    auto& collectable = AttachInjected<inventory::Collectable>(object, scope);
    // An object that was composed earlier may have a box already, as AsWeapon adds one. It is
    // reused and resized, so there is no second box of another size.
    auto* box = object.GetComponent<engine::BoxCollider>();
    if (box == nullptr)
        box = &object.AddComponent<engine::BoxCollider>();
    // Just the object's own renderer is asked, not those of its children. Without a drawn mesh the
    // box keeps the size and centre it had.
    if (auto* mesh = object.GetComponent<engine::MeshRenderer>();
        mesh != nullptr && mesh->DrawnMesh() != nullptr) {
        // The box is scaled with the object, so it takes the mesh's own size.
        box->SetSize(mesh->DrawnMesh()->GetBounds().Size());
        box->SetCenter(mesh->DrawnMesh()->GetBounds().center);
    }
    // Has to be reset because AsWeapon leaves its box as a trigger, and a trigger makes no
    // contacts, so the falling pick-up would drop through the floor.
    box->SetIsTrigger(false);
    if (config->HasConfiguration(Config::ScaleModifier))
        collectable.SetScaleModifer(Read<float>(*config, Config::ScaleModifier));
    // These two calls must follow SetupRigidBody, which applies the configured kinematic flag and
    // constraints; in the other order the configuration would win and the pick-up might hang in
    // the air or roll. Without body settings no body is set up and the layer rule below is
    // skipped.
    if (engine::Rigidbody* body = SetupRigidBody(object, *config)) {
        body->SetIsKinematic(false);
        body->SetConstraints(kFreezeRotation);
        // The rule belongs to the physics world and to the layer, not to this object, so it
        // affects everything on the Player layer and repeating it for the next pick-up changes
        // nothing.
        if (auto* physics = object.GetWorld().FindModule<engine::PhysicsWorld>())
            physics->IgnoreLayerCollision(LayerOf(Layers::Player), LayerOf(Layers::Player));
    }
    return object;
}

engine::Rigidbody* SetupRigidBody(engine::GameObject& object, const IPrefabConfiguration& config) {
    if (!config.HasConfiguration(Config::RidgidBodySettings))
        return nullptr;
    // Reuses a body the object already has, overwriting its values. The returned pointer refers to
    // the object's component, and the caller does not own it.
    auto& body = GetOrAdd<engine::Rigidbody>(object);
    ApplyBody(body, Read<RigidBodySettings>(config, Config::RidgidBodySettings), true);
    return &body;
}

engine::GameObject& As3DPlatform(engine::GameObject& object, engine::Container& /*scope*/) {
    auto& body = object.AddComponent<engine::Rigidbody>();
    body.SetConstraints(kFreezeAll);
    // A kinematic body is not moved by forces or collisions, so the platform stays put under the
    // model standing on it.
    body.SetIsKinematic(true);
    body.SetUseGravity(false);
    auto& collider = object.AddComponent<engine::MeshCollider>();
    // Without a MeshRenderer on the object itself, the collider is still added but receives no
    // mesh here.
    if (auto* mesh = object.GetComponent<engine::MeshRenderer>())
        collider.SetSharedMesh(mesh->GetMesh());
    collider.SetConvex(true);
    return object;
}

void OnFloor(engine::GameObject& object) {
    auto* physics = object.GetWorld().FindModule<engine::PhysicsWorld>();
    if (physics == nullptr)
        return;
    engine::Transform& transform = object.GetTransform();
    engine::RaycastHit hit;
    // hit is filled in by the cast and may be read only after it succeeds; a miss leaves the
    // object where it is.
    if (!physics->Raycast(transform.Position(), -transform.Up(), hit, kFloorSearch))
        return;
    // The renderer is searched for on the hit object and below it, so an invisible collider such
    // as a trigger volume does not count as a floor. Just the hit returned by the cast is
    // examined; nothing further down is tried.
    engine::GameObject* below = hit.collider != nullptr ? &hit.collider->Owner() : nullptr;
    if (below == nullptr || below->GetComponentInChildren<engine::Renderer>() == nullptr)
        return;
    // The object stands where the ray met the surface. Adding the hit object's height and half
    // its bounds to that as well would count the floor's height twice: on a floor raised to h
    // the object would float at 2h.
    glm::vec3 position = transform.Position();
    // An upright object at y = 5 whose ray travels 3 units ends at y = 2, with x and z unchanged.
    // Its origin lands on the surface, so a model with its origin at the centre will sink in by
    // half its height.
    position.y -= hit.distance;
    transform.SetPosition(position);
}

}  // namespace tarnwell::core
