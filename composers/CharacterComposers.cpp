/*
 * Turns bare game objects into characters by adding components and copying values from the
 * object's prefab configuration into them. The unit actor step supplies the capsule, sound source,
 * animator and health, and the enemy and player steps build on that object with movement,
 * inventory and a shoot controller. The menu model takes a shorter path of its own and sets up its
 * animator and capsule itself. Shoot controllers come from templates, hang as children of the
 * character and are initialised only after its inventory is filled. No state is kept here between
 * calls; everything passes through the object and the container scope.
 */
#include "composers/CharacterComposers.h"

#include "actors/AnimationSyncer.h"
#include "actors/Movable.h"
#include "actors/PlayerMoveDriver.h"
#include "actors/UnitActor.h"
#include "actors/ai/AISystem.h"
#include "actors/ai/AiInputController.h"
#include "actors/ai/NavMeshDriver.h"
#include "actors/interaction/ActorInteraction.h"
#include "composers/ComposerReads.h"
#include "composers/InventoryComposers.h"
#include "composers/ObjectComposers.h"
#include "core/assets/AnimationLookups.h"
#include "core/config/IPrefabConfigurationProvider.h"
#include "core/contracts/actors/IShootController.h"
#include "core/contracts/inventory/IPlayerInventoryRepository.h"
#include "core/levels/ILevel.h"
#include "core/prefabs/AttachInjected.h"
#include "core/prefabs/IGamePrefabRepository.h"
#include "core/prefabs/Layers.h"
#include "core/saves/PlayerInventoryData.h"
#include "core/scene/ISceneManager.h"
#include "core/settings/AgentSettings.h"
#include "core/settings/CharacterControllerSettings.h"
#include "core/settings/ColliderSettings.h"
#include "core/settings/DamagableSettings.h"
#include "core/settings/PlayerControllerSettings.h"
#include "core/settings/RigidBodySettings.h"
#include "engine/anim/AnimationAssets.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/World.h"
#include "inventory/wielded/IPreviewVisual.h"
#include "inventory/world/Lootable.h"
#include "level/DefaultShader.h"
#include "ui/hud/InventoryUI.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <vector>

namespace tarnwell::core {
namespace {

// Position X and Z and every rotation frozen: a menu model can only fall onto its platform.
constexpr int kFreezeAllButFalling = RigidBodySettings::FreezePositionX | RigidBodySettings::FreezePositionZ |
                                     RigidBodySettings::FreezeRotationX | RigidBodySettings::FreezeRotationY |
                                     RigidBodySettings::FreezeRotationZ;

// The template instance hung under `object`, not composed; null when it is missing.
engine::GameObject* HangInstance(engine::GameObject& object, IGamePrefabRepository& store,
                                 const std::string& name) {
    engine::GameObject* instance = store.GetPrefabInstance(name);
    if (instance != nullptr)
        instance->SetParent(&object, false);
    return instance;
}

// Both template names are required keys, so a missing one throws, and the controller's instance is
// already hung when the avatar's name is read. A template that cannot be found, or that carries no
// matching asset component, only leaves that part of the animator as it was.
void SetUpAnimator(engine::GameObject& object, engine::Container& scope, const IPrefabConfiguration& config) {
    // Templates may bring their animator (bones and solvers refer to it); it is the one set up.
    auto& animator = GetOrAdd<engine::Animator>(object);
    auto store = scope.Resolve<IGamePrefabRepository>();
    engine::GameObject* controller =
        HangInstance(object, *store, Read<std::string>(config, Config::AnimatorControllerName));
    engine::GameObject* avatar =
        HangInstance(object, *store, Read<std::string>(config, Config::AnimatorAvatarName));
    if (controller != nullptr) {
        if (auto* asset = controller->GetComponent<engine::AnimatorControllerAsset>())
            animator.SetController(asset->Controller());
    }
    if (avatar != nullptr) {
        if (auto* asset = avatar->GetComponent<engine::AvatarAsset>())
            animator.SetAvatar(asset->GetAvatar());
    }
}

// The player controller template made and composed, hung under the character; its shoot
// controller or null.
IShootController* AttachShootController(engine::GameObject& character, engine::Container& scope,
                                        const std::string& templateName) {
    // GetGameObject composes what it makes, unlike the GetPrefabInstance call in HangInstance, so
    // the shoot controller can already hold its configured values when the caller runs Init on it.
    engine::GameObject* made = scope.Resolve<IGamePrefabRepository>()->GetGameObject(templateName);
    if (made == nullptr)
        return nullptr;
    // Hung before the shoot controller is looked up, so a template without one still stays under
    // the character while the caller gets null and skips Init.
    made->SetParent(&character, false);
    return made->GetComponent<IShootController>();
}

// Null when there is no scene manager or no scene context, so a character can also be composed
// outside a running level. Callers must test the result.
std::shared_ptr<ILevel> CurrentLevel(engine::Container& scope) {
    auto scenes = scope.TryResolve<ISceneManager>();
    if (scenes == nullptr || scenes->SceneContext() == nullptr)
        return nullptr;
    return scenes->SceneContext()->CurrentLevel();
}

// The object and its active descendants.
void CollectActive(engine::GameObject& object, std::vector<engine::GameObject*>& out) {
    // The starting object is taken without testing its active flag. An inactive child cuts off its
    // whole branch, even where objects further down are active themselves.
    out.push_back(&object);
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        if (engine::GameObject& child = object.Child(i); child.ActiveSelf())
            CollectActive(child, out);
    }
}

// A level scene whose first sky box is a night one ("night" in any case).
bool IsNightLevel(const engine::GameObject& object, const ILevel* level) {
    // The empty test must come before At(0, 0) below, which needs a first entry. The scene name is
    // compared exactly, so a level that is current while another scene is active does not count as
    // night.
    if (level == nullptr || level->SkyBox().Empty() || object.GetWorld().ActiveSceneName() != "Level")
        return false;
    std::string sky = level->SkyBox().At(0, 0);
    // The unsigned char parameter matters because tolower is undefined for negative values, which
    // a plain char may hold. A sky box called "CityNight" becomes "citynight" and matches.
    std::transform(sky.begin(), sky.end(), sky.begin(), [](unsigned char c) { return std::tolower(c); });
    return sky.find("night") != std::string::npos;
}

}  // namespace

// Adds a capsule without looking for an existing one, so an object should pass through only one of
// the composers that call this, AsUnitActor or AsAnimatedStaticUnitActor.
void SetupCapsuleCollider(engine::GameObject& object, const IPrefabConfiguration& config) {
    const auto& settings = Read<ColliderSettings>(config, Config::ColliderSettings);
    auto& capsule = object.AddComponent<engine::CapsuleCollider>();
    capsule.SetCenter(settings.ColliderCenter);
    capsule.SetRadius(settings.ColliderRadius);
    capsule.SetHeight(settings.Height);
    capsule.SetDirection(settings.Direction);
}

engine::GameObject& AsUnitActor(engine::GameObject& object, engine::Container& scope) {
    // The key given here is only used for the error raised when the object has no configuration at
    // all. It names the first key this composer reads, so keep the two in step when reordering.
    const IPrefabConfiguration& config = RequireConfig(object, scope, Config::ColliderSettings);
    SetupCapsuleCollider(object, config);
    object.AddComponent<engine::AudioSource>();
    SetUpAnimator(object, scope, config);
    auto& actor = AttachInjected<actors::UnitActor>(object, scope);
    // The conversation side of the same actor: the AI offers talks through it and dialog
    // replies act on it.
    AttachInjected<actors::ActorInteraction>(object, scope);
    const auto& damage = Read<DamagableSettings>(config, Config::DamagableSettings);
    const float destroyDelay = Read<float>(config, Config::DestroyDeathDelay);
    float health = damage.DamagableHealth;
    float shield = damage.Shield;
    // With PersistentHealth the saved player inventory replaces the configured start values. A
    // saved health of zero or less falls back to the configured health, while the saved shield is
    // taken as it is, zero included. With 100 configured, a save of 0 health and 25 shield starts
    // the actor at 100 and 25.
    if (damage.PersistentHealth) {
        auto save = scope.Resolve<IPlayerInventoryRepository>()->GetPlayerInventoryData();
        health = save->Health > 0.0f ? save->Health : damage.DamagableHealth;
        shield = save->Shield;
    }
    // The shield maximum goes before the health maximum, and all five arguments are floats, so
    // swapping two of them would compile without complaint.
    actor.Init(health, destroyDelay, shield, static_cast<float>(damage.DefaultMaxShield),
               static_cast<float>(damage.DefaultMaxHealth));
    // The loot list is optional: its presence alone decides whether the character becomes
    // lootable, and its content is not read here.
    if (config.HasConfiguration(Config::LootList))
        AttachInjected<inventory::Lootable>(object, scope);
    return object;
}

// The order carries dependencies: the agent and the syncer must exist before the driver that is
// given both, Movable then takes the driver, and the inventory is filled before the shoot
// controller starts.
engine::GameObject& AsEnemy(engine::GameObject& object, engine::Container& scope) {
    const IPrefabConfiguration& config = RequireConfig(object, scope, Config::RidgidBodySettings);
    object.SetLayer(static_cast<int>(Layers::Enemy));
    object.SetTag(std::string(LayerName(Layers::Enemy)));
    auto& body = object.AddComponent<engine::Rigidbody>();
    const auto& bodySettings = Read<RigidBodySettings>(config, Config::RidgidBodySettings);
    body.SetMass(bodySettings.RigidBodyMass);
    body.SetDrag(bodySettings.RigidBodyDrag);
    body.SetAngularDrag(bodySettings.RigidBodyAngularDrag);
    body.SetUseGravity(bodySettings.RigidBodyUseGravity);
    body.SetIsKinematic(bodySettings.RigidBodyIsKinematic);
    body.SetCollisionDetectionModeValue(bodySettings.RigidBodyCollisionDetection);
    body.SetConstraints(bodySettings.RigidBodyConstraints);
    const auto& agentSettings = Read<AgentSettings>(config, Config::AgentSettings);
    auto& agent = AttachInjected<engine::NavMeshAgent>(object, scope);
    agent.speed = agentSettings.Speed;
    agent.angularSpeed = agentSettings.TurnSpeed;
    agent.acceleration = agentSettings.SpeedAcceleration;
    agent.stoppingDistance = agentSettings.StoppingDistance;
    agent.agentTypeId = agentSettings.AgentTypeID;
    agent.radius = agentSettings.AgentRadius;
    agent.baseOffset = agentSettings.BaseOffset;
    auto& syncer = AttachInjected<actors::AnimationSyncer>(object, scope);
    AttachInjected<actors::AiInputController>(object, scope);
    AttachInjected<actors::AISystem>(object, scope);
    // The driver receives plain pointers to two components that belong to this object, so it must
    // not be used once either of them is gone.
    auto driver = std::make_shared<actors::NavMeshDriver>(&agent, &syncer);
    AttachInjected<actors::Movable>(object, scope).Init(driver);
    CreateInventory(object, scope, config);
    PopulateInventory(object, scope, config);
    // An enemy without this key simply has no shoot controller. If the key is set but the template
    // yields none, the helper returns null and composition goes on.
    if (config.HasConfiguration(Config::PlayerControllerPrefabName)) {
        if (IShootController* shooter = AttachShootController(
                object, scope, Read<std::string>(config, Config::PlayerControllerPrefabName)))
            shooter->Init(object);
    }
    // Collected after the shoot controller is hung, so its active parts get the default shader
    // too. Anything inactive at this moment is left out. The nullopt means that no particular
    // shader is asked for, unlike the night shader in AsPlayer.
    std::vector<engine::GameObject*> shaded;
    CollectActive(object, shaded);
    level::SetDefaultShader(shaded, *scope.Resolve<IPrefabConfigurationProvider>(), std::nullopt);
    return object;
}

engine::GameObject& AsPlayer(engine::GameObject& object, engine::Container& scope) {
    const IPrefabConfiguration& config = RequireConfig(object, scope, Config::CharacterControllerSettings);
    object.SetTag(std::string(LayerName(Layers::Player)));
    object.SetLayer(static_cast<int>(Layers::Player));
    // The animator is expected from the earlier unit actor step; none is added here, and without
    // one root motion is skipped.
    if (auto* animator = object.GetComponent<engine::Animator>())
        animator->SetApplyRootMotion(true);
    // Has to run before the kinematic flag is forced below, so that the forced value is the one
    // that remains.
    SetupRigidBody(object, config);
    // The character controller moves the player; a dynamic body beside it would keep any shove
    // (an enemy running into the player) and carry the player off for ever.
    if (auto* body = object.GetComponent<engine::Rigidbody>())
        body->SetIsKinematic(true);
    auto& controller = object.AddComponent<engine::CharacterController>();
    IShootController* shooter = nullptr;
    // Held as a shared pointer for the whole function because the inventory and night checks below
    // take the level as a plain pointer.
    const std::shared_ptr<ILevel> level = CurrentLevel(scope);
    // The player's shoot controller is named by the level, where an enemy's is named by its own
    // configuration. With no level or an empty name the pointer stays null and Init is skipped
    // later.
    if (level != nullptr && !level->PlayerController().empty())
        shooter = AttachShootController(object, scope, level->PlayerController());
    // The driver gets the controller's address before the limits and dimensions are set. They are
    // written to that same component below, so the driver needs no second call.
    AttachInjected<actors::Movable>(object, scope)
        .Init(std::make_shared<actors::PlayerMoveDriver>(&controller, config,
                                                         scope.Resolve<IPrefabConfigurationProvider>(),
                                                         scope.Resolve<IAddressedAnimationClipRepository>()));
    const auto& controllerSettings =
        Read<CharacterControllerSettings>(config, Config::CharacterControllerSettings);
    const auto& collider = Read<ColliderSettings>(config, Config::ColliderSettings);
    controller.SetSlopeLimit(controllerSettings.CharControllerSlopeLimit);
    controller.SetStepOffset(controllerSettings.CharControllerStepOffset);
    controller.SetSkinWidth(controllerSettings.CharControllerSkinWidth);
    controller.SetMinMoveDistance(controllerSettings.CharControllerMinMoveDistance);
    // Height, radius and centre come from the same ColliderSettings that shape the capsule in
    // AsUnitActor, so editing that record changes both shapes. Only the centre is shifted: a
    // collider centre of (0, 1, 0) with an offset of (0, 0.1, 0) gives (0, 1.1, 0).
    controller.SetCenter(collider.ColliderCenter + controllerSettings.CharControllerCenterOffset);
    controller.SetHeight(collider.Height);
    controller.SetRadius(collider.ColliderRadius);
    AttachInjected<ui::InventoryUI>(object, scope);
    CreatePlayerInventory(object, scope);
    PopulatePlayerInventory(object, scope, config, level.get());
    if (object.GetComponent<engine::AudioListener>() == nullptr)
        object.AddComponent<engine::AudioListener>();
    // Left until here so that Init receives a player whose movement, inventory and audio listener
    // are in place. The visuals are hung only afterwards.
    if (shooter != nullptr)
        shooter->Init(object);
    if (config.HasConfiguration(Config::Visuals)) {
        auto store = scope.Resolve<IGamePrefabRepository>();
        for (const std::string& name : Read<std::vector<std::string>>(config, Config::Visuals)) {
            engine::GameObject* visual = store->GetGameObject(name);
            // A visual that cannot be made is skipped, so one bad name does not stop the others.
            if (visual == nullptr)
                continue;
            // Hung before Initialise, so the preview is already part of the player's hierarchy
            // when it is handed the player.
            visual->SetParent(&object, false);
            if (auto* preview = visual->GetComponent<inventory::IPreviewVisual>())
                preview->Initialise(object);
        }
    }
    // Needs both the configured shader and a night level; a null level never counts as night. The
    // list holds just the player object, not its collected descendants as in AsEnemy.
    if (config.HasConfiguration(Config::NightShader) && IsNightLevel(object, level.get()))
        level::SetDefaultShader({&object}, *scope.Resolve<IPrefabConfigurationProvider>(),
                                Read<std::string>(config, Config::NightShader));
    return object;
}

// Attaches no UnitActor, so the model gets no health, shield or interaction from here. The body's
// behaviour is fixed in code instead of being read from RigidBodySettings.
engine::GameObject& AsAnimatedStaticUnitActor(engine::GameObject& object, engine::Container& scope) {
    const IPrefabConfiguration& config = RequireConfig(object, scope, Config::AnimatorControllerName);
    SetUpAnimator(object, scope, config);
    auto& body = object.AddComponent<engine::Rigidbody>();
    body.SetConstraints(kFreezeAllButFalling);
    body.SetUseGravity(true);
    body.SetIsKinematic(false);
    SetupCapsuleCollider(object, config);
    CreatePlayerInventory(object, scope);
    // The null level means the loadout is filled without level data, even if a level happens to be
    // current.
    PopulatePlayerInventory(object, scope, config, nullptr);
    return object;
}

engine::GameObject& AsPlayerController(engine::GameObject& object, engine::Container& scope) {
    // Looked up before the configuration is required, so an object without a shoot controller
    // passes through unchanged instead of failing for a missing configuration.
    auto* shooter = object.GetComponent<IShootController>();
    if (shooter == nullptr)
        return object;
    const IPrefabConfiguration& config = RequireConfig(object, scope, Config::PlayerControllerSettings);
    const auto& settings = Read<PlayerControllerSettings>(config, Config::PlayerControllerSettings);
    shooter->SetConfig(settings.RotationSpeed, settings.AngleTreshHold, settings.Layers);
    return object;
}

}  // namespace tarnwell::core
