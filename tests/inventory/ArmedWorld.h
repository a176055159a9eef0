/*
 * Gives inventory tests a running level in which weapons can be wielded and fired while events and
 * save calls are counted. Construction registers the engine modules, binds the services into the
 * scene's scope, starts that scope, and then resolves the repositories and loads their assets, an
 * order the later calls rely on. After that, Character makes a hero with an inventory, Weapon
 * makes an item to put into one of its slots, and WieldReady brings that item into use. Time
 * advances as a test calls Run, Steps or StepSeconds. Events gather in heard, save calls in the
 * counters of save.
 */
#pragma once
// A level scene of the real game pieces over the test world, headless: Bullet physics, animation and IK, the
// packaged templates through the template store, the catalogue's configurations, the event bus and the
// animation clips. Weapons are composed with their weapon object and projectiles with a body and
// the ballistic marker, as the game's composition does. The player save is a recording stand-in.

#include "actors/ActorComponents.h"
#include "actors/AimIKFacade.h"
#include "actors/BallisticObject.h"
#include "actors/DamageableObject.h"
#include "core/assets/AnimationRepositories.h"
#include "core/config/PrefabConfigurationProvider.h"
#include "core/contracts/inventory/IPlayerInventoryRepository.h"
#include "core/contracts/inventory/IPlayerInventoryRepositoryProxy.h"
#include "core/prefabs/EntityComposers.h"
#include "core/prefabs/GamePrefabRepository.h"
#include "core/prefabs/PooledGamePrefabRepository.h"
#include "engine/anim/AnimationAssets.h"
#include "engine/anim/Animator.h"
#include "engine/assets/AssetStore.h"
#include "engine/audio/AudioComponents.h"
#include "engine/ik/IkSolvers.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/World.h"
#include "inventory/items/Inventory.h"
#include "inventory/items/InventorySlot.h"
#include "inventory/items/OrdnanaceInventoryItem.h"
#include "inventory/items/WeaponInventoryItem.h"
#include "inventory/wielded/WeaponInventoryGameObject.h"
#include "inventory/world/WorldItemComponents.h"
#include "tests/support/TestLevel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tarnwell::inventory::testing {

using tarnwell_testing::Borrow;

/// The player save as far as the inventory uses it: it records what it is handed.
class RecordingSave final : public core::IPlayerInventoryRepository,
                            public core::IPlayerInventoryRepositoryProxy {
public:
    // Amounts are dropped, so a test cannot read coins or gems back from this save.
    void UpdateCoins(float) override {}
    void UpdateGems(float) override {}
    core::InteractionResult PurchaseItem(const std::shared_ptr<core::IInventoryItem>&,
                                         const core::IPurchasable&) override {
        return core::InteractionResult{};
    }
    std::shared_ptr<core::PlayerInventoryData> GetPlayerInventoryData() override { return nullptr; }
    core::InteractionResult AddToActiveLoadout(const core::IInventoryItem&) override { return {}; }
    core::InteractionResult RemoveFromActiveLoadout(const core::IInventoryItem&) override { return {}; }
    // Only the call is counted. The inventory passed in is not kept, so a test can tell that an
    // update came but not what it held.
    void UpdateActiveLoadout(const core::IInventory&) override { ++loadoutUpdates; }
    std::shared_ptr<core::IOrdnanaceInventoryItem> GetOrdnance(std::string_view name) override {
        // Counted before the name is compared, so a lookup that finds nothing counts as a read
        // too.
        ++ordnanceReads;
        // Only the exact prefab name gets the stock; with RifleShell.ammo set, a request for
        // PistolShell.ammo gets null. The shared object itself is handed out, so a count changed
        // by the caller shows in the test's stock as well.
        return stock != nullptr && stock->OrdnancePrefabName() == name ? stock : nullptr;
    }
    void UpdateOrdnance(const core::IOrdnanaceInventoryItem&) override { ++ordnanceUpdates; }
    void SaveInventory(std::shared_ptr<core::PlayerInventoryData>, bool) override {}
    core::InteractionResult AddItem(const std::shared_ptr<core::IInventoryItem>& item) override {
        // Kept by pointer and in call order. The same item added twice appears twice.
        added.push_back(item);
        return {};
    }

    int loadoutUpdates = 0;
    int ordnanceReads = 0;
    int ordnanceUpdates = 0;
    // Null until a test sets it, and until then every GetOrdnance call returns null.
    std::shared_ptr<core::IOrdnanaceInventoryItem> stock;
    std::vector<std::shared_ptr<core::IInventoryItem>> added;
};

// One event as a listener received it, with the type stored beside the payload so that Count can
// filter without inspecting payloads.
struct Heard {
    core::EventType type;
    core::EventPayloadPtr payload;
};

// The listeners set up in the constructor capture this, so the object has to stay at the address
// where it was constructed: make it in place, do not copy or move it.
class ArmedWorld {
public:
    static constexpr float kStep = tarnwell_testing::TestWorld::kStep;

    tarnwell_testing::TestWorld built;
    // Refers into built, which therefore has to be declared before it. Members are destroyed in
    // reverse order, so the services and recorded events below are released before the world.
    engine::World& world = built.world;
    engine::AssetStore* assets = nullptr;
    engine::Scene* scene = nullptr;
    std::shared_ptr<core::IEventManager> bus;
    std::shared_ptr<core::PrefabConfigurationProvider> configs;
    std::shared_ptr<RecordingSave> save = std::make_shared<RecordingSave>();
    std::shared_ptr<core::GamePrefabRepository> store;
    std::shared_ptr<core::PooledGamePrefabRepository> pool;
    std::shared_ptr<core::AddressedAnimationClipRepository> clips;
    std::vector<Heard> heard;

    explicit ArmedWorld(engine::GraphicsDevice* device = nullptr, const std::string& sceneName = "Level") {
        built.Modules({.assets = engine::AssetStore::DefaultRoot(),
                       .render = true,
                       .device = device,
                       .renderSize = glm::ivec2(640, 360),
                       .animation = true,
                       .ik = true,
                       .physics = true,
                       .components = {engine::RegisterRenderComponents, engine::RegisterAudioComponents,
                                      engine::RegisterAnimationComponents, engine::RegisterIkComponents,
                                      engine::RegisterPhysicsComponents, engine::RegisterFxComponents,
                                      actors::RegisterActorComponents, RegisterWorldItemComponents},
                       .bindEngine = true});
        assets = built.assets;
        bus = built.OwnBus();
        configs = tarnwell_testing::UseCatalogue(built);

        scene = &built.Scene(sceneName, true);
        engine::Container& scope = built.Scope();
        auto composers = std::make_shared<core::EntityComposers>();
        // The component is instantiated through the container, not with plain new, so that the
        // scope can supply what its constructor asks for. UseCallbacksOf has to come before
        // AddComponent, because the move leaves made empty.
        composers->AsWeapon = [](engine::GameObject& o, engine::Container& s) -> engine::GameObject& {
            auto made = s.InstantiateUnique<WeaponInventoryGameObject>();
            made->UseCallbacksOf<WeaponInventoryGameObject>();
            o.AddComponent(std::move(made));
            return o;
        };
        composers->AsProjectile = [](engine::GameObject& o, engine::Container& s) -> engine::GameObject& {
            o.AddComponent<engine::SphereCollider>().SetRadius(0.05f);
            auto& body = o.AddComponent<engine::Rigidbody>();
            body.SetUseGravity(false);
            // With discrete checks, a sphere only 0.1 across could be in front of a thin collider
            // at one step and behind it at the next, and miss it. Continuous detection is there to
            // catch such hits.
            body.SetCollisionDetectionMode(engine::CollisionDetectionMode::ContinuousDynamic);
            auto made = s.InstantiateUnique<actors::BallisticObject>();
            made->UseCallbacksOf<actors::BallisticObject>();
            o.AddComponent(std::move(made));
            return o;
        };
        composers->AsResource = [](engine::GameObject& o, engine::Container& s) -> engine::GameObject& {
            auto made = s.InstantiateUnique<InventoryGameObject>();
            made->UseCallbacksOf<InventoryGameObject>();
            o.AddComponent(std::move(made));
            return o;
        };
        // All bindings are made before Start, and nothing is resolved until they are complete, so
        // the repositories can find the composers, configurations and save when they are built.
        scope.Bind<core::EntityComposers>().FromInstance(composers);
        scope.Bind<core::IPrefabConfigurationProvider>().FromInstance(configs);
        scope.Bind<core::IPlayerInventoryRepository>().FromInstance(save);
        // The concrete class is bound next to its interface because the constructor resolves it by
        // that class below; AsSingle makes both names lead to one instance.
        scope.Bind<core::IGamePrefabRepository, core::GamePrefabRepository>()
            .To<core::GamePrefabRepository>()
            .AsSingle();
        // Weapons fire through the pool, as the common scene installer binds it.
        scope
            .Bind<core::IPooledGamePrefabRepository, engine::ILateTickable,
                  core::PooledGamePrefabRepository>()
            .To<core::PooledGamePrefabRepository>()
            .AsSingle();
        scope.Bind<core::IAddressedAnimationClipRepository, core::AddressedAnimationClipRepository>()
            .To<core::AddressedAnimationClipRepository>()
            .AsSingle();
        scope.Start();
        store = scope.Resolve<core::GamePrefabRepository>();
        pool = scope.Resolve<core::PooledGamePrefabRepository>();
        clips = scope.Resolve<core::AddressedAnimationClipRepository>();
        // Runs to completion here so that Character and Weapon can ask the store for templates
        // straight away. A template used by a new test has to be added to this list.
        Run(store->LoadAssetsAsync({"PlayerCyberPunk.PlayerUnitActor", "Rifle.weapon", "Pistol.weapon",
                                    "Sniper.weapon", "SlowRifle.weapon", "SmallHealthPack.resource",
                                    "Timber.resource", "BulletSmallFire.projectile",
                                    "BlueSmallFire.projectile", "LaserPointerSolid.visual"}));
        Run(clips->LoadAssetsAsync());
        // Listening starts after the loading, so events raised by start-up are not recorded. An
        // event type missing from this list counts as zero in Count, whether or not it was raised.
        for (core::EventType type :
             {core::EventType::OnAddedInventoryItem, core::EventType::OnInventoryActiveSlotChanged,
              core::EventType::InventoryItemWielded, core::EventType::InventoryItemActivated,
              core::EventType::WeaponFired, core::EventType::OnDropInventoryItem, core::EventType::ObjectHit,
              core::EventType::ObjectDestroyed}) {
            // The type is captured by value since the loop variable is gone by the time an event
            // arrives.
            bus->StartListening(
                type, core::EventListener::FromClosure([this, type](const core::EventPayloadPtr& p) {
                    heard.push_back({type, p});
                }));
        }
        heard.clear();
    }

    /// Runs a task to its end, one frame at a time.
    void Run(engine::Task task, int limit = 2000) { (void)built.Run(std::move(task), limit); }
    /// Frames of exactly one fixed step each.
    void Steps(int count) { built.Steps(count); }
    // Adding 0.5 before the cast rounds to the nearest step. If the division came out as 149.99,
    // truncation alone would run 149 steps and stop one short of the intended 150.
    void StepSeconds(float seconds) { Steps(static_cast<int>(seconds / kStep + 0.5f)); }

    [[nodiscard]] int Count(core::EventType type) const {
        int n = 0;
        // Counts from construction or from the last time a test cleared heard.
        for (const Heard& h : heard) n += h.type == type ? 1 : 0;
        return n;
    }

    /// The player's character from its template, with an inventory of `slots` empty slots.
    Inventory& Character(const std::string& name = "PlayerCyberPunk.PlayerUnitActor", int slots = 3,
                         glm::vec3 position = glm::vec3(0.0f), float yawDegrees = 0.0f) {
        engine::GameObject* hero =
            store->GetGameObject(name, position, engine::Transform::FromEuler({0, yawDegrees, 0}), false);
        EXPECT_NE(hero, nullptr) << name;
        hero->SetTag("Player");
        Animate(*hero);
        // The inventory is added by hand, through the scene's scope, after the template has been
        // spawned and animated.
        auto made = scene->Scope()->InstantiateUnique<Inventory>();
        made->UseCallbacksOf<Inventory>();
        // The reference is taken from what AddComponent returns, because made no longer owns the
        // component after the move.
        auto& inventory = static_cast<Inventory&>(hero->AddComponent(std::move(made)));
        std::vector<std::shared_ptr<core::IInventorySlot>> made_slots;
        // Each slot is its own object. Init then takes over the list, so a test reaches the slots
        // through the inventory.
        for (int i = 0; i < slots; ++i) made_slots.push_back(std::make_shared<InventorySlot>());
        inventory.Init(std::move(made_slots));
        return inventory;
    }

    /// Gives the character's animator the humanoid controller and avatar, as its composition does.
    void Animate(engine::GameObject& character) {
        auto* animator = character.GetComponent<engine::Animator>();
        // A fatal assertion needs a function that returns void, and it leaves this function only,
        // not its caller.
        ASSERT_NE(animator, nullptr);
        // The controller and the avatar are components on template roots, so each template is
        // instantiated briefly just to read its asset.
        engine::GameObject& controller =
            world.Instantiate(assets->LoadTemplate("Prefabs/Animators/Animator.Animator")->root);
        engine::GameObject& avatar =
            world.Instantiate(assets->LoadTemplate("Prefabs/Avatars/ScifiUnitActorAvatar.Avatar")->root);
        animator->SetController(controller.GetComponent<engine::AnimatorControllerAsset>()->Controller());
        animator->SetAvatar(avatar.GetComponent<engine::AvatarAsset>()->GetAvatar());
        // Destroyed only after the animator has been given both assets, so that no helper objects
        // stay in the scene.
        world.Destroy(controller);
        world.Destroy(avatar);
    }

    /// A weapon item of the template with one stock of `rounds`.
    std::shared_ptr<WeaponInventoryItem> Weapon(const std::string& key, const std::string& ammunition,
                                                std::int32_t rounds) {
        core::ItemMetadataList records{
            std::make_shared<core::WeaponInventoryItemMetaData>(ammunition, rounds)};
        auto weapon = std::make_shared<WeaponInventoryItem>(store, configs->GetConfigFor(key), records, save,
                                                            configs, bus);
        weapon->SetPrefabName(key);
        // Cuts the key at its first dot, so "Rifle.weapon" is named "Rifle". A key without a dot
        // is used whole, as find then returns npos.
        weapon->SetName(key.substr(0, key.find('.')));
        return weapon;
    }

    /// Wields the slot's item and waits until it is ready to fire.
    WeaponInventoryGameObject& WieldReady(Inventory& inventory,
                                          const std::shared_ptr<core::IInventorySlot>& slot) {
        // The slot must already hold an item, since its scene object is read through the item
        // below.
        inventory.ActiveSlotChange(slot);
        // Gives the change of slot two frames to take effect before the item's scene object is
        // looked up.
        Steps(2);
        auto* held = slot->Item()->GameObject()->GetComponent<WeaponInventoryGameObject>();
        EXPECT_NE(held, nullptr);
        // Lets the wielding run out; the check after it fails if three seconds were not enough, so
        // a test does not go on to fire too early unnoticed.
        StepSeconds(3.0f);
        EXPECT_FALSE(held->IsWielding());
        return *held;
    }
};

}  // namespace tarnwell::inventory::testing
