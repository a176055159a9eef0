// Loot, pick-ups, explosives, power-ups and the small world behaviours in a headless level:
// templates from the catalogue, composed by the game's composers, real physics stepped frame by
// frame.

#include "actors/DamageableObject.h"
#include "actors/UnitActor.h"
#include "actors/ai/AiInputController.h"
#include "composers/ObjectComposers.h"
#include "core/config/CleanName.h"
#include "core/contracts/inventory/IInventory.h"
#include "core/contracts/inventory/IInventoryGameObject.h"
#include "core/contracts/inventory/IInventoryItemFactory.h"
#include "core/contracts/inventory/ILootable.h"
#include "core/contracts/inventory/IPlayerInventoryRepository.h"
#include "core/contracts/inventory/IWeaponInventoryItem.h"
#include "core/contracts/inventory/InventoryDropContext.h"
#include "core/events/payloads/GameObjectEventPayload.h"
#include "core/prefabs/AttachInjected.h"
#include "core/prefabs/Layers.h"
#include "core/saves/Currency.h"
#include "core/saves/PlayerInventoryData.h"
#include "core/saves/WeaponInventoryItemMetaData.h"
#include "core/settings/CollectableSettings.h"
#include "core/settings/ColliderSettings.h"
#include "core/settings/DamagableSettings.h"
#include "core/settings/NavMeshObstacleSettings.h"
#include "core/settings/RigidBodySettings.h"
#include "core/settings/TextSet.h"
#include "core/settings/WeaponSettings.h"
#include "engine/fx/LaserBeam.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "inventory/items/InventorySlot.h"
#include "inventory/items/OrdnanaceInventoryItem.h"
#include "inventory/items/WalletContentInventoryItem.h"
#include "inventory/wielded/InventoryGameObject.h"
#include "inventory/wielded/ItemAnimation.h"
#include "inventory/wielded/LaserPreviewVisual.h"
#include "inventory/wielded/WalletInventoryGameObject.h"
#include "inventory/wielded/WeaponInventoryGameObject.h"
#include "inventory/world/Collectable.h"
#include "inventory/world/CollectableDropMethod.h"
#include "inventory/world/CollectableMoneyDropMethod.h"
#include "inventory/world/Explosive.h"
#include "inventory/world/ExplosiveDropMethod.h"
#include "inventory/world/ExplosivePlacement.h"
#include "inventory/world/LootCollectable.h"
#include "inventory/world/Lootable.h"
#include "inventory/world/MoneyLootGenerator.h"
#include "inventory/world/PlayerShield.h"
#include "inventory/world/Powerup.h"
#include "inventory/world/RocketImpact.h"
#include "tests/composers/ComposedWorld.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace tarnwell::composition_test {
namespace {

using core::Config;
using core::Layers;
using inventory::Lootable;

// The order matters: LootCrate's loot list is built from this array, and the first test pairs drop
// i with entry i. Its length is also the number of force lines expected for one broken crate.
constexpr const char* kLootKeys[] = {"Pistol.weapon", "Timber.resource", "HealthPowerup.Collectable"};

// Fixture that turns bus events into two plain lists. A test breaks a crate or has something
// collected, then reads from the lists which objects came out and who took them. Crates with
// special loot are registered as extra configurations and come to life by renaming an ordinary
// crate before it is composed.
class WorldItems : public ComposedWorld {
protected:
    // Payloads in order of arrival. The object inside is reached through a handle, which reads as
    // null once the object is gone, so tests check it before using it. Tests that break several
    // crates in a loop clear this list before each one when they check the count.
    std::vector<std::shared_ptr<const core::GameObjectEventPayload>> drops;
    std::vector<std::shared_ptr<const core::GameObjectEventPayload>> collected;

    void SetUp() override {
        ComposedWorld::SetUp();
        // Comes after the base set-up because Listen registers on the inherited bus.
        Listen(core::EventType::OnDropInventoryItem, drops);
        Listen(core::EventType::ItemCollected, collected);
    }

    // Supplies the names that no ordinary template has. A configuration only takes effect once an
    // object carries its name, which is why LootCrate and AmmoPack rename their instance before
    // attaching or composing anything.
    std::vector<std::shared_ptr<core::IPrefabConfiguration>> ExtraConfigurations() override {
        auto crate = std::make_shared<TestConfig>("LootCrate.gameObject");
        core::ColliderSettings box;
        box.Size = glm::vec3(1.0f);
        core::RigidBodySettings body;
        body.RigidBodyMass = 1.0f;
        // Kinematic, so the crate stands still and its loot gets the least force. The test with
        // moving owners has to switch this off before it can give the crate a speed.
        body.RigidBodyIsKinematic = true;
        core::DamagableSettings health;
        // Less than the 100 damage the tests deal, so one hit breaks the crate.
        health.DamagableHealth = 30.0f;
        crate->Set(Config::ColliderSettings, box)
            .Set(Config::RidgidBodySettings, body)
            .Set(Config::DamagableSettings, health)
            .Set(Config::NavMeshObstascleSettings, core::NavMeshObstacleSettings{})
            .Set(Config::LootList, std::vector<std::string>(std::begin(kLootKeys), std::end(kLootKeys)));
        auto oneKey = std::make_shared<TestConfig>("OneKeyCrate.gameObject");
        auto emptyKey = std::make_shared<TestConfig>("EmptyKeyCrate.gameObject");
        // These two crates store the loot list as one string instead of a vector of strings, which
        // is the case under test. Both pairs hold a const char*, so texts of different length
        // share one type in the braces; the conversion to std::string below makes the stored value
        // a string and not a pointer.
        for (auto& [config, key] : {std::pair{oneKey, "Timber.resource"}, std::pair{emptyKey, ""}}) {
            config->Set(Config::ColliderSettings, box)
                .Set(Config::RidgidBodySettings, body)
                .Set(Config::DamagableSettings, health)
                .Set(Config::NavMeshObstascleSettings, core::NavMeshObstacleSettings{})
                .Set(Config::LootList, std::string(key));
        }
        // What a player with one free slot takes whole: a heal and a weapon.
        auto walkOver = std::make_shared<TestConfig>("WalkOverCrate.gameObject");
        walkOver->Set(Config::ColliderSettings, box)
            .Set(Config::RidgidBodySettings, body)
            .Set(Config::DamagableSettings, health)
            .Set(Config::NavMeshObstascleSettings, core::NavMeshObstacleSettings{})
            .Set(Config::LootList, std::vector<std::string>{"HealthPowerup.Collectable", "Pistol.weapon"});
        auto ammo = std::make_shared<TestConfig>("AmmoPack.Collectable");
        core::CollectableSettings thirty;
        // The only setting in this configuration. The pack has no body of its own, so AmmoPack
        // borrows one from another template.
        thirty.AmmoValue = 30;
        ammo->Set(Config::CollectableSettings, thirty);
        return {crate, oneKey, emptyKey, walkOver, ammo};
    }

    /// The level's money generator: one "Default.money" pick-up holding 250.
    class FixedMoney final : public inventory::IMoneyLootGenerator {
    public:
        // Keeps a plain reference to the fixture, so the generator must not be used after the test
        // object is gone.
        explicit FixedMoney(WorldItems& test) : test_(test) {}
        // Ignores the requested amount: a new pick-up worth 250 is made on every call, which lets
        // a test tell the generator's money from that of any slot or wallet.
        std::vector<engine::GameObject*> GetMoney(float /*amount*/) override {
            engine::GameObject& money = test_.Make("Default.money", {0, 0, 0}, true);
            money.GetComponent<inventory::WalletInventoryGameObject>()->SetWalletContent(
                std::make_shared<inventory::WalletContentInventoryItem>(250, core::Currency::Money));
            // Handed over inactive. The money test expects the object back active from Drop, so
            // waking it is left to the caller.
            money.SetActive(false);
            return {&money};
        }

    private:
        WorldItems& test_;
    };

    // Binds the fixed generator into the container, so components resolved from this scope pay out
    // a known amount instead of a random draw.
    void BindExtras(engine::Container& scope) override {
        scope.Bind<inventory::IMoneyLootGenerator>().FromInstance(std::make_shared<FixedMoney>(*this));
    }

    /// A slot holding one item of the template.
    std::shared_ptr<core::IInventorySlot> SlotOf(const std::string& key) {
        // A refused Add fails the test but does not stop it; the slot is then returned without the
        // item.
        auto slot = std::make_shared<inventory::InventorySlot>();
        EXPECT_TRUE(slot->Add(Scope().Resolve<core::IInventoryItemFactory>()->Create(key, nullptr, {})));
        return slot;
    }

    /// A lying pick-up of the test's ammunition configuration.
    core::ICollectable& AmmoPack() {
        // Uses the health pick-up only as a body. The new name is set before Collectable is
        // attached, so the component finds an object that already bears the ammunition key. Each
        // call makes another pack at the same remote spot, and tests call Collect on it directly
        // instead of walking there.
        engine::GameObject& pack =
            *store->GetPrefabInstance("HealthPowerup.Collectable", {8, 0, 8}, {1, 0, 0, 0});
        pack.SetName("AmmoPack.Collectable(Clone)");
        return core::AttachInjected<inventory::Collectable>(pack, Scope());
    }

    // The object must carry an inventory, since the result is dereferenced unchecked. The same
    // holds for ActivateFirst, which also needs at least one slot.
    static core::IInventory& InventoryOf(engine::GameObject& o) {
        return *o.GetComponent<core::IInventory>();
    }
    static void ActivateFirst(engine::GameObject& o) {
        InventoryOf(o).ActiveSlotChange(InventoryOf(o).InventorySlots()[0]);
    }

    // The closure keeps a reference to the target list, so the list must live as long as the
    // listener; the fixture's own members do. A payload of another type is stored as a null entry,
    // so the list's size still counts every event of that type received.
    void Listen(core::EventType type,
                std::vector<std::shared_ptr<const core::GameObjectEventPayload>>& into) {
        bus->StartListening(
            type, core::EventListener::FromClosure([&into](const core::EventPayloadPtr& p) {
                into.push_back(std::dynamic_pointer_cast<const core::GameObjectEventPayload>(p));
            }));
    }

    /// A crate template instance renamed to one of the test's crates and composed.
    engine::GameObject& LootCrate(glm::vec3 position, const std::string& name = "LootCrate.gameObject") {
        // The instance comes from the ordinary metal crate, and the rename must come before
        // AsGameObject: composing looks at the object under its new name, and with the old one it
        // would be a plain metal crate without the test's loot.
        engine::GameObject& crate =
            *store->GetPrefabInstance("MetalCrate.gameObject", position, {1, 0, 0, 0});
        crate.SetName(name + "(Clone)");
        return core::AsGameObject(crate, Scope());
    }

    // The latest player made becomes the level's single player, replacing any earlier one. The
    // pointer is set only after Make returns, so while a second player is being composed it still
    // names the first.
    engine::GameObject& Player(glm::vec3 position) {
        engine::GameObject& player = Make("PlayerCyberPunk.PlayerUnitActor", position);
        players->player = &player;
        return player;
    }

    // Goes through the damage interface, so it reads players and droids alike.
    static float Health(engine::GameObject& o) { return o.GetComponent<core::IDamageable>()->Health(); }

    /// The player as its save equips it: each weapon with its rounds, in slot order.
    engine::GameObject& PlayerWith(glm::vec3 position,
                                   const std::vector<std::pair<std::string, std::int32_t>>& weapons) {
        // The save must be written before Player is called, because the player is equipped from it
        // while being composed. Both parts are reset first; otherwise the weapons of an earlier
        // player in the same test would be carried along.
        auto save = Scope().Resolve<core::IPlayerInventoryRepository>()->GetPlayerInventoryData();
        save->Inventory = core::InventoryEntries{};
        save->ActiveLoadout = core::TextSet{};
        for (const auto& [weapon, rounds] : weapons) {
            // Looks up the weapon's default ammunition, under which its rounds are saved. Each
            // weapon named needs weapon settings in its configuration, a sword with 0 rounds
            // included.
            const auto& settings = Scope()
                                       .Resolve<core::IPrefabConfigurationProvider>()
                                       ->GetConfigFor(weapon)
                                       ->GetConfigurationValue<core::WeaponSettings>(Config::WeaponSettings);
            save->Inventory->Set(weapon, {core::WeaponInventoryItemMetaData(settings.AmmoPrefab, rounds)});
            // The loadout is filled in the caller's order, and tests rely on that: the first
            // weapon listed is expected in slot 0.
            save->ActiveLoadout->Add(weapon);
        }
        return Player(position);
    }

    /// Walks the player through its controller to where `piece` lies, until it is gone.
    void WalkTo(engine::GameObject& player, engine::Handle<engine::GameObject> piece) {
        // Steers anew each frame, so a piece that still moves is followed. After 400 frames it
        // gives up without failing the test, and callers therefore check the handle themselves.
        // The player must have a character controller.
        auto* walker = player.GetComponent<engine::CharacterController>();
        for (int frame = 0; piece.Get() != nullptr && frame < 400; ++frame) {
            glm::vec3 way = piece->GetTransform().Position() - player.GetTransform().Position();
            // Height is dropped so that the walk stays level, wherever above the floor the piece's
            // origin lies.
            way.y = 0.0f;
            // Two units a second at most, cut to the remaining distance so the player does not
            // overshoot and swing back and forth over the piece.
            const float step = std::min(glm::length(way), 2.0f * kStep);
            // Normalising a vector of length zero would give NaN and spoil the player's position.
            // Standing on the spot, the player simply waits while the world goes on stepping.
            if (step > 1e-4f)
                walker->Move(glm::normalize(way) * step + glm::vec3(0, -0.01f, 0));
            world.Step(kStep);
        }
    }

    /// The rounds of the weapon items in the inventory, slot by slot (-1 for a slot without one).
    static std::vector<std::int32_t> RoundsBySlot(engine::GameObject& o) {
        // An empty slot and a slot holding something other than a weapon both give -1, because a
        // dynamic_cast of a null pointer is null as well. A weapon that is found must have current
        // ammunition.
        std::vector<std::int32_t> rounds;
        for (const auto& slot : InventoryOf(o).InventorySlots()) {
            auto* weapon = dynamic_cast<core::IWeaponInventoryItem*>(slot->Item().get());
            rounds.push_back(weapon != nullptr ? weapon->CurrentAmmunition()->OrdnanaceCount() : -1);
        }
        return rounds;
    }
};

// Follows loot through both of its states: first a thrown, solid body, then a resting pick-up. The
// drops are checked right after the damage with no frame between, so the crate must release its
// loot within TakeDamage itself.
TEST_F(WorldItems, ABrokenCrateThrowsItsLootWhichSettlesIntoPickups) {
    Floor();
    engine::GameObject& crate = LootCrate({0, 0.5f, 0});
    world.Step(kStep);
    crate.GetComponent<actors::DamageableObject>()->TakeDamage(100.0f);

    // Asserted rather than expected, because the loop below indexes both lists and the weapon
    // check reads the first piece.
    ASSERT_EQ(drops.size(), 3u);
    std::vector<engine::Handle<engine::GameObject>> pieces;
    for (size_t i = 0; i < drops.size(); ++i) {
        SCOPED_TRACE(kLootKeys[i]);
        EXPECT_EQ(std::any_cast<core::InventoryDropContext>(drops[i]->PayloadContext),
                  core::InventoryDropContext::Loot);
        ASSERT_NE(drops[i]->GameObject.Get(), nullptr);
        EXPECT_EQ(core::GetCleanName(drops[i]->GameObject.Get()), kLootKeys[i]);
        // All pieces leave from one point and only the throw separates them, so the positions are
        // compared exactly, before any frame has moved them.
        EXPECT_EQ(drops[i]->GameObject->GetTransform().Position(),
                  drops[0]->GameObject->GetTransform().Position());
        // Kept as handles, so that a piece which vanished during the flight shows up as null and
        // not as a dangling pointer.
        pieces.push_back(drops[i]->GameObject);
    }
    // The weapon comes with one full magazine of its default ammunition.
    auto* pistol = pieces[0]->GetComponent<inventory::WeaponInventoryGameObject>();
    ASSERT_NE(pistol, nullptr);
    ASSERT_NE(pistol->CurrentAmmunition(), nullptr);
    // The expected magazine and ammunition come from the pistol's own configuration, so changing
    // the weapon's values does not break the test.
    const auto& settings = Scope()
                               .Resolve<core::IPrefabConfigurationProvider>()
                               ->GetConfigFor("Pistol.weapon")
                               ->GetConfigurationValue<core::WeaponSettings>(Config::WeaponSettings);
    EXPECT_EQ(pistol->CurrentAmmunition()->OrdnanaceCount(), settings.MagazineSize);
    EXPECT_EQ(pistol->CurrentAmmunition()->OrdnancePrefabName(), settings.AmmoPrefab);
    // The crate stood still: every piece is thrown with the least force.
    EXPECT_EQ(log.Count("Applying force to collectable:3"), 3u);

    // Time to fly, land and come to rest. The next checks depend on the change that follows: the
    // piece moves to the collectable layer, stops being simulated and turns its box into a trigger
    // that can be walked through.
    Seconds(3.0f);
    for (auto& piece : pieces) {
        ASSERT_NE(piece.Get(), nullptr);
        SCOPED_TRACE(piece->Name());
        EXPECT_EQ(piece->Layer(), static_cast<int>(Layers::Collectable));
        EXPECT_TRUE(piece->GetComponent<engine::Rigidbody>()->IsKinematic());
        EXPECT_TRUE(piece->GetComponent<engine::BoxCollider>()->IsTrigger());
        EXPECT_GT(piece->GetTransform().Position().y, -0.1f);  // landed on the floor, not through it
    }
}

// The owner's speed is the upper end of the force range until the cap takes over. At speed 5 the
// forces lie between kMinimumForce and 5; at speed 10 the range would reach 10, but kMaximumForce
// ends it.
TEST_F(WorldItems, AMovingOwnerThrowsHarderTheFasterItGoesUpToSeven) {
    const struct {
        float speed;
        float most;
    } owners[] = {{5.0f, 5.0f}, {10.0f, Lootable::kMaximumForce}};
    for (const auto& owner : owners) {
        SCOPED_TRACE(owner.speed);
        // The forces are read back from the log, so lines of the previous owner would be counted
        // again: six instead of three.
        log.Clear();
        // Far from the last one and its flying pieces.
        engine::GameObject& crate = LootCrate({owner.speed * 10.0f, 20, 0});
        auto* body = crate.GetComponent<engine::Rigidbody>();
        // Must come before the velocity is set, because the crate is configured as kinematic and
        // such a body is not driven by its velocity. Gravity goes too, so that falling does not
        // add to the speed the force is drawn from.
        body->SetIsKinematic(false);
        body->SetUseGravity(false);
        body->SetVelocity({owner.speed, 0, 0});
        world.Step(kStep);
        // Makes sure the crate really moves at the intended speed when it breaks; otherwise the
        // bounds below would test something else.
        ASSERT_NEAR(glm::length(body->Velocity()), owner.speed, 0.01f);
        crate.GetComponent<actors::DamageableObject>()->TakeDamage(100.0f);

        std::vector<float> forces;
        for (const auto& line : log.Lines()) {
            // The log line is this text followed by the number. A match at position 0 means the
            // line starts with it, and the remainder is parsed as the force.
            const std::string prefix = "Applying force to collectable:";
            if (line.text.rfind(prefix, 0) == 0)
                forces.push_back(std::stof(line.text.substr(prefix.size())));
        }
        // Stops here on a wrong count, which also keeps the maximum below from being taken of an
        // empty list.
        ASSERT_EQ(forces.size(), std::size(kLootKeys));
        for (float force : forces) {
            EXPECT_GE(force, Lootable::kMinimumForce);
            EXPECT_LE(force, owner.most);
        }
        // Three draws from a range this wide are not all the least force.
        EXPECT_GT(*std::max_element(forces.begin(), forces.end()), Lootable::kMinimumForce);
        Seconds(0.1f);
    }
}

// The whole path from crate to inventory: break, settle, walk, collect. Only the controller's
// movement may trigger the collecting; the test does not call Collect.
TEST_F(WorldItems, LootIsCollectedByWalkingOverIt) {
    Floor();
    engine::GameObject& player = Player({-3, 0, 0});
    engine::GameObject& crate = LootCrate({1, 0.5f, 1}, "WalkOverCrate.gameObject");
    world.Step(kStep);
    auto* actor = player.GetComponent<actors::UnitActor>();
    // Damage uses up the shield first, so adding 12 to it takes exactly 12 off the health. The
    // heal of 10 then fits below full health: from H - 12 it reaches H - 2, and no cap blurs the
    // result.
    actor->TakeDamage(actor->Shield() + 12.0f);
    const float wounded = actor->Health();
    crate.GetComponent<actors::DamageableObject>()->TakeDamage(100.0f);
    ASSERT_EQ(drops.size(), 2u);
    Seconds(3.0f);  // the pieces settle into pick-ups
    std::vector<engine::Handle<engine::GameObject>> pieces;
    for (const auto& drop : drops) {
        ASSERT_NE(drop->GameObject.Get(), nullptr);
        // Only a piece that has settled can be walked over, so a piece still in flight ends the
        // test here and not as a puzzling failure later.
        ASSERT_EQ(drop->GameObject->Layer(), static_cast<int>(Layers::Collectable));
        pieces.push_back(drop->GameObject);
    }
    EXPECT_TRUE(collected.empty()) << "nothing is taken before the player walks there";

    // The character walks, through its controller, to where each piece lies.
    ASSERT_NE(player.GetComponent<engine::CharacterController>(), nullptr);
    // Pieces come in the order of the loot list: the heal, then the pistol. The handle turning
    // null is the sign that a piece was taken.
    for (auto& piece : pieces) {
        WalkTo(player, piece);
        EXPECT_EQ(piece.Get(), nullptr) << "a piece walked over is taken";
    }
    // Each pick-up counts once, though the character's capsule and controller both touch it.
    ASSERT_EQ(collected.size(), 2u);
    // In this event Parent is the collector, while GameObject is the thing collected.
    for (const auto& taken : collected) EXPECT_EQ(taken->Parent.Get(), &player);
    EXPECT_FLOAT_EQ(actor->Health(), wounded + 10.0f);
    ASSERT_NE(InventoryOf(player).ActiveInventorySlot(), nullptr);
    // The heal took no slot and the pistol went straight into the hand.
    EXPECT_EQ(InventoryOf(player).ActiveInventorySlot()->Item()->PrefabName(), "Pistol.weapon");
}

// Two edge cases of the loot setting. A single string counts as a list with one key, and an empty
// string as a list with none.
TEST_F(WorldItems, ALootListOfOneTextDropsThatOneKeyAndAnEmptyTextNothing) {
    const struct {
        const char* crate;
        size_t dropped;
    } crates[] = {{"OneKeyCrate.gameObject", 1}, {"EmptyKeyCrate.gameObject", 0}};
    for (const auto& row : crates) {
        SCOPED_TRACE(row.crate);
        // Without this the second crate, which drops nothing, would still see the one drop of the
        // first.
        drops.clear();
        engine::GameObject& crate = LootCrate({0, 0.5f, 0}, row.crate);
        // Even the crate with the empty text is lootable, so its zero drops come from the list
        // being empty and not from a missing component.
        ASSERT_NE(crate.GetComponent<core::ILootable>(), nullptr);
        crate.GetComponent<actors::DamageableObject>()->TakeDamage(100.0f);
        ASSERT_EQ(drops.size(), row.dropped);
        if (row.dropped == 1) {
            EXPECT_EQ(core::GetCleanName(drops[0]->GameObject.Get()), "Timber.resource");
        }
    }
    // A string in place of a vector has to be an accepted form of the setting, not one that works
    // only after a complaint about its type.
    EXPECT_FALSE(log.ContainsPart("of the wrong type"));
}

// Compares two ways of putting an item down. The plain method lays a bare instance of the slot
// item's template, while the money method asks the bound generator and does not need a slot at
// all.
TEST_F(WorldItems, TheDropComponentsLayABareTemplateOrTheLevelsMoneyAtTheDropPoint) {
    const glm::vec3 at(4, 1, 2);
    const glm::quat turned = engine::Transform::FromEuler({0, 90, 0});
    engine::GameObject& holder = world.CreateGameObject("Holder", scene);
    auto& bare = core::AttachInjected<inventory::CollectableDropMethod>(holder, Scope());
    EXPECT_EQ(bare.Collectable(), nullptr);
    // With an empty slot and no template of its own, the method has nothing to lay and returns
    // null.
    EXPECT_EQ(bare.Drop(std::make_shared<inventory::InventorySlot>(), at, turned), nullptr);
    engine::GameObject* timber = bare.Drop(SlotOf("Timber.resource"), at, turned);
    ASSERT_NE(timber, nullptr);
    EXPECT_EQ(core::GetCleanName(timber), "Timber.resource");
    EXPECT_EQ(timber->GetTransform().Position(), at);
    // Multiplying one rotation by the inverse of the other leaves their difference. Its angle is
    // compared with a small tolerance, since quaternion components pick up rounding.
    EXPECT_LT(glm::angle(glm::inverse(timber->GetTransform().Rotation()) * turned), 1e-3f);
    EXPECT_EQ(timber->GetComponent<core::IInventoryGameObject>(), nullptr) << "not composed";
    EXPECT_EQ(timber->GetComponent<core::ICollectable>(), nullptr) << "not a pick-up";

    // Every money template carries the money put-down: the level's generator pays, not the slot.
    engine::GameObject& wallet = Make("Default.money", {-3, 0, 0});
    auto* method = wallet.GetComponent<inventory::CollectableMoneyDropMethod>();
    ASSERT_NE(method, nullptr);
    // Counted after the wallet above exists, so the wallet is part of the base and the difference
    // is what the drop alone adds.
    const size_t before = world.FindObjectsOfType<inventory::WalletInventoryGameObject>(true).size();
    // A null slot is allowed here: the 250 checked below can only come from the fixture's
    // generator.
    engine::GameObject* money = method->Drop(nullptr, at, turned);
    ASSERT_NE(money, nullptr);
    EXPECT_TRUE(money->ActiveInHierarchy());
    EXPECT_EQ(money->GetTransform().Position(), at);
    EXPECT_NE(money->GetComponent<core::ICollectable>(), nullptr);
    EXPECT_EQ(money->GetComponent<inventory::WalletInventoryGameObject>()->WalletContent()->Balance(), 250);
    EXPECT_EQ(world.FindObjectsOfType<inventory::WalletInventoryGameObject>(true).size(), before + 1)
        << "one drop, one pick-up";
}

// The drop component reads the blast radius of the charge it sits on and refuses any place that
// another charge is too near to. Unlike PlaceExplosive, it leaves the new charge unarmed.
TEST_F(WorldItems, TheChargeDropComponentLaysAnUnarmedChargeAwayFromOtherCharges) {
    Floor(15);
    world.Step(kStep);
    engine::GameObject& lying = Make("RDX.explosive", {0, 0, 0});
    auto& method = core::AttachInjected<inventory::ExplosiveDropMethod>(lying, Scope());
    const float radius = lying.GetComponent<core::IExplosive>()->ExplosionRadius();
    world.Step(kStep);
    const auto slot = SlotOf("RDX.explosive");

    // Half a unit inside the lying charge's radius, so refused and logged. With a radius of 3 this
    // would be x = 2.5, and the accepted place below x = 5.
    EXPECT_EQ(method.Drop(slot, {radius - 0.5f, 0, 0}, {1, 0, 0, 0}), nullptr);
    EXPECT_EQ(log.Count("Something in radius, can't drop item!"), 1u);
    engine::GameObject* placed = method.Drop(slot, {radius + 2.0f, 0, 0}, {1, 0, 0, 0});
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->GetTransform().Position(), glm::vec3(radius + 2.0f, 0, 0));
    EXPECT_NE(placed->GetComponent<inventory::RdxExplosive>(), nullptr);
    engine::Handle<engine::GameObject> charge = placed;
    // Longer than the five-second fuse, so an armed charge would have gone off and emptied the
    // handle by now.
    Seconds(6.0f);
    EXPECT_NE(charge.Get(), nullptr) << "not detonated by the drop";

    engine::GameObject& plain = world.CreateGameObject("Plain", scene);
    auto& without = core::AttachInjected<inventory::ExplosiveDropMethod>(plain, Scope());
    // The holder has no explosive, so there is no radius to check and nothing is laid. The log
    // count stays at 1, which tells this refusal from the one for a place too close.
    EXPECT_EQ(without.Drop(slot, {-20, 0, 0}, {1, 0, 0, 0}), nullptr);
    EXPECT_EQ(log.Count("Something in radius, can't drop item!"), 1u);
}

// The sight's beam takes its length from the weapon's configured range, so aiming shows how far a
// shot can go.
TEST_F(WorldItems, AFirearmsLaserSightReachesAsFarAsTheFirearm) {
    Run(store->LoadAssetAsync("LaserPointerSolid.visual"));
    engine::GameObject& rifle = Make("Rifle.weapon", {0, 1, 0});
    Seconds(1.0f);
    auto* held = rifle.GetComponent<inventory::InventoryGameObject>();
    ASSERT_NE(held, nullptr);
    engine::GameObject* preview = held->PreviewVisual();
    ASSERT_NE(preview, nullptr);
    EXPECT_FALSE(preview->ActiveSelf()) << "hidden until raised";
    ASSERT_NE(preview->GetComponent<inventory::LaserPreviewVisual>(), nullptr);
    auto* beam = preview->GetComponent<engine::LaserBeam>();
    ASSERT_NE(beam, nullptr);
    // Read from the same configuration the weapon uses, so the test holds for any range set there.
    const float range = Scope()
                            .Resolve<core::IPrefabConfigurationProvider>()
                            ->GetConfigFor("Rifle.weapon")
                            ->GetConfigurationValue<float>(Config::Range);
    EXPECT_FLOAT_EQ(beam->Length(), range);
    // The beam runs from the sight's origin along its forward.
    const engine::Transform& sight = preview->GetTransform();
    // The beam object is centred on the beam, so its position is the midpoint. The direction from
    // the sight to that point must agree with forward; a dot product above 0.99 allows about 8
    // degrees.
    const glm::vec3 middle = beam->Beam()->GetTransform().Position();
    EXPECT_GT(glm::dot(glm::normalize(middle - sight.Position()), sight.Forward()), 0.99f);
}

// Calls Collect directly. It reports whether the collector gained something, and only a success
// sends the event.
TEST_F(WorldItems, AHealthPickupHealsTheCollectorAndAPickupThatGivesNothingStays) {
    engine::GameObject& player = Player({0, 0, 0});
    world.Step(kStep);
    auto* actor = player.GetComponent<actors::UnitActor>();
    // Same measure as above: the shield goes and 12 health with it, leaving room for the full heal
    // of 10.
    actor->TakeDamage(actor->Shield() + 12.0f);
    const float before = actor->Health();
    engine::GameObject& pickup = Make("HealthPowerup.Collectable", {3, 0, 0}, true);
    auto* collectable = pickup.GetComponent<core::ICollectable>();
    ASSERT_NE(collectable, nullptr);

    // An object without components has no health to restore and no inventory, so the pick-up gives
    // it nothing, reports false and stays for the player.
    engine::GameObject& bystander = world.CreateGameObject("Bystander", scene);
    EXPECT_FALSE(collectable->Collect(bystander));
    EXPECT_TRUE(collected.empty());

    EXPECT_TRUE(collectable->Collect(player));
    EXPECT_FLOAT_EQ(actor->Health(), before + 10.0f);
    ASSERT_EQ(collected.size(), 1u);
    EXPECT_EQ(collected[0]->Parent.Get(), &player);
    EXPECT_EQ(collected[0]->GameObject.Get(), &pickup);
}

// Covers a droid with a fixed weapon, and a player on first and later starts. The order counts:
// the first player writes the loadout that the second one is equipped from.
TEST_F(WorldItems, CharactersCarryTheirLoadouts) {
    engine::GameObject& droid = Make("Droid.unitActor", {4, 0, 4});
    ASSERT_EQ(InventoryOf(droid).InventorySlots().size(), 1u);
    auto rifle = InventoryOf(droid).InventorySlots()[0]->Item();
    ASSERT_NE(rifle, nullptr);
    EXPECT_EQ(rifle->PrefabName(), "SlowRifle.weapon");

    // First start: the character's defaults are carried and become the saved loadout.
    auto repository = Scope().Resolve<core::IPlayerInventoryRepository>();
    engine::GameObject& first = Player({0, 0, 0});
    // Slots exist for the full count the save allows, whether or not something lies in them.
    const auto& slots = InventoryOf(first).InventorySlots();
    EXPECT_EQ(slots.size(),
              static_cast<size_t>(repository->GetPlayerInventoryData()->AvailableLoadoutSlotCount));
    ASSERT_FALSE(slots.empty());
    ASSERT_NE(slots[0]->Item(), nullptr);
    // Copied as text, to be looked up in the saved loadout below.
    const std::string carried = slots[0]->Item()->PrefabName();
    ASSERT_TRUE(repository->GetPlayerInventoryData()->ActiveLoadout.has_value());
    EXPECT_TRUE(repository->GetPlayerInventoryData()->ActiveLoadout->Contains(carried));

    // Next start: the saved loadout, not the defaults again.
    engine::GameObject& next = Player({2, 0, 0});
    // Counts filled slots only. If the defaults were handed out again on top of the save, more
    // items would be held than the loadout names.
    size_t held = 0;
    for (const auto& slot : InventoryOf(next).InventorySlots()) held += slot->IsEmpty() ? 0 : 1;
    EXPECT_EQ(held, repository->GetPlayerInventoryData()->GetActiveLoadout().Size());
}

// The same pack is useful or useless depending on the weapon in hand, so both characters must
// first activate their weapon.
TEST_F(WorldItems, AmmunitionLoadsAFirearmAndStaysForAMeleeWeapon) {
    engine::GameObject& droid = Make("Droid.unitActor", {4, 0, 4});
    engine::GameObject& player = Player({0, 0, 0});  // carries a sword
    world.Step(kStep);
    ActivateFirst(droid);
    ActivateFirst(player);
    Seconds(0.1f);

    core::ICollectable& forSword = AmmoPack();
    // Refused, so no event is sent; the count of exactly one further down relies on it.
    EXPECT_FALSE(forSword.Collect(player));

    auto* rifle =
        dynamic_cast<core::IWeaponInventoryItem*>(InventoryOf(droid).ActiveInventorySlot()->Item().get());
    ASSERT_NE(rifle, nullptr);
    // The name of the rounds the rifle fires, remembered to find a matching item in the slots
    // afterwards.
    const std::string shells = rifle->CurrentAmmunition()->OrdnancePrefabName();
    core::ICollectable& forRifle = AmmoPack();
    EXPECT_TRUE(forRifle.Collect(droid));
    ASSERT_EQ(collected.size(), 1u);
    EXPECT_EQ(collected[0]->Parent.Get(), &droid);
    // Two results are accepted: the ammunition lies in a slot as an item of its own, or the rifle
    // has rounds loaded.
    bool stocked = false;
    for (const auto& slot : InventoryOf(droid).InventorySlots())
        stocked |= !slot->IsEmpty() && slot->Item()->PrefabName() == shells;
    EXPECT_TRUE(stocked || rifle->CurrentAmmunition()->OrdnanaceCount() > 0);
}

// With no free slot, a new weapon replaces the active one instead of being refused. The slots are
// filled first, whatever the character carries at the start.
TEST_F(WorldItems, AWeaponPickedUpWithAFullInventoryTakesThePlaceOfTheActiveOne) {
    engine::GameObject& player = Player({0, 0, 0});
    world.Step(kStep);
    core::IInventory& inventory = InventoryOf(player);
    // Lays the weapon out of reach at (6, 0, 6) and collects it by a direct call, so the player
    // cannot take it by touch beforehand.
    auto take = [&](const char* key) {
        engine::GameObject& lying = Make(key, {6, 0, 6}, true);
        return lying.GetComponent<core::ICollectable>()->Collect(player);
    };
    // Fill every slot; the last weapon taken is the active one.
    const char* weapons[] = {"Pistol.weapon", "Rifle.weapon", "Shotgun.weapon", "Sniper.weapon"};
    size_t next = 0;
    auto full = [&] {
        for (const auto& slot : inventory.InventorySlots())
            if (slot->IsEmpty())
                return false;
        return true;
    };
    while (!full() && next < std::size(weapons)) ASSERT_TRUE(take(weapons[next++]));
    ASSERT_TRUE(full());
    // One weapon of the list must be left over to be the extra one. If one slot is free at the
    // start, the pistol fills it and the rifle becomes the newcomer.
    ASSERT_LT(next, std::size(weapons));
    Seconds(0.1f);
    // Copied as text, because the item itself leaves the inventory with the next pick-up.
    const std::string replaced = inventory.ActiveInventorySlot()->Item()->PrefabName();

    EXPECT_TRUE(take(weapons[next]));
    Seconds(0.1f);
    ASSERT_NE(inventory.ActiveInventorySlot(), nullptr);
    EXPECT_EQ(inventory.ActiveInventorySlot()->Item()->PrefabName(), weapons[next]);
    // The old weapon must be gone from every slot, not merely moved to another.
    for (const auto& slot : inventory.InventorySlots()) EXPECT_NE(slot->Item()->PrefabName(), replaced);
}

// Placing arms the charge at once, and the fuse runs from that moment. Calling Detonate again must
// neither restart nor double it.
TEST_F(WorldItems, APlacedChargeBlowsUpOnceFiveSecondsAfterItsFirstDetonate) {
    Floor(15);
    engine::GameObject& player = Player({-1, 0, 0});
    engine::GameObject& near = Make("Droid.unitActor", {2, 0, 0});
    engine::GameObject& far = Make("Droid.unitActor", {5, 0, 0});
    // Only the blast may hurt anyone here: the droids stand by instead of fighting.
    for (engine::GameObject* droid : {&near, &far})
        droid->GetComponent<actors::AiInputController>()->SetEnabled(false);
    world.Step(kStep);
    const float playerHealth = Health(player);
    const float nearHealth = Health(near);
    const float farHealth = Health(far);
    auto rdx = Scope().Resolve<core::IInventoryItemFactory>()->Create("RDX.explosive", nullptr, {});

    engine::GameObject* charge = inventory::PlaceExplosive(*store, *physics, *rdx, {0, 0, 0}, {1, 0, 0, 0});
    ASSERT_NE(charge, nullptr);
    engine::Handle<engine::GameObject> placed = charge;
    world.Step(kStep);
    // One unit from the first charge is within its radius, so the second placement is refused.
    EXPECT_EQ(inventory::PlaceExplosive(*store, *physics, *rdx, {1, 0, 0}, {1, 0, 0, 0}), nullptr);
    EXPECT_TRUE(log.Contains("Something in radius, can't drop item!"));

    // Sets the second Detonate about two seconds into the fuse. If it restarted the countdown, the
    // blast would come near 7 seconds and the checks below would find the charge still there.
    Seconds(2.0f);
    placed->GetComponent<core::IExplosive>()->Detonate();  // arms the same detonator again
    // Now about 4.8 seconds after placing: the charge still lies there and nobody has been hurt.
    Seconds(2.8f);
    EXPECT_NE(placed.Get(), nullptr);
    EXPECT_FLOAT_EQ(Health(near), nearHealth);

    // Brings the total to about 5.2 seconds, just past the fuse.
    Seconds(0.4f);
    EXPECT_EQ(placed.Get(), nullptr);
    // 3.3 x 3 is 9.9, and five times that is 49.5; the bound of 49 leaves half a point of slack.
    EXPECT_LE(Health(near), nearHealth - 49.0f);  // 3.3 x nitrogen 3, five times as damage
    // This droid stands 5 units away, outside the blast. The player stands only 1 unit away,
    // closer than the droid that was hit, and is spared all the same.
    EXPECT_FLOAT_EQ(Health(far), farHealth);
    EXPECT_FLOAT_EQ(Health(player), playerHealth);
}

// The charge is put together by hand, with no template and no effect. The countdown, the push and
// its own removal must work without them.
TEST_F(WorldItems, AChargeWithoutItsEffectStillExplodes) {
    Floor(5);
    engine::GameObject& crate = Make("MetalCrate.gameObject", {1, 0.5f, 0});
    world.Step(kStep);
    // Establishes the starting state: the crate is fixed in place, so finding it released at the
    // end is the work of the blast.
    ASSERT_TRUE(crate.GetComponent<engine::Rigidbody>()->IsKinematic());
    engine::GameObject& bare = world.CreateGameObject("Homemade.explosive", scene);
    auto& charge = core::AttachInjected<inventory::RdxExplosive>(bare, Scope());
    // Set by hand, as no configuration supplies it here. The crate, 1 unit away, lies well inside.
    charge.explosionRadius = 3.0f;
    engine::Handle<engine::GameObject> alive = &bare;
    charge.Detonate();
    Seconds(5.1f);
    EXPECT_EQ(alive.Get(), nullptr);
    EXPECT_FALSE(crate.GetComponent<engine::Rigidbody>()->IsKinematic());  // thrown by the blast
}

TEST_F(WorldItems, ADroppedItemSpinsInPlaceAndABobbingOneCyclesEveryTwoSeconds) {
    // The return type is spelled out because a lambda would otherwise return the object by value
    // instead of a reference to the one in the world.
    auto animated = [&](float spin, float bounce) -> engine::GameObject& {
        engine::GameObject& item = world.CreateGameObject("Spinner", scene);
        item.GetTransform().SetPosition({0, 1, 0});
        auto& animation = item.AddComponent<inventory::ItemAnimation>();
        animation.spinRate = spin;
        animation.bounceAmount = bounce;
        return item;
    };
    engine::GameObject& spinner = animated(50.0f, 0.0f);
    engine::GameObject& bobber = animated(0.0f, 0.5f);
    // The starting values are taken after one frame, when the animation has already moved both
    // objects, so that first movement is not counted in the differences below.
    world.Step(kStep);
    const glm::vec3 forward = spinner.GetTransform().Forward();
    const float height = bobber.GetTransform().Position().y;

    Seconds(2.0f);
    // After one full cycle the bobbing item is back at the height it was measured at.
    EXPECT_NEAR(bobber.GetTransform().Position().y, height, 0.02f);
    Seconds(1.0f);  // half a cycle: mirrored about where it started
    // The item bobs around y = 1, and the mirror image of h is 1 - (h - 1), which is 2 - h. A
    // start at 1.03 would be expected at 0.97.
    EXPECT_NEAR(bobber.GetTransform().Position().y, 2.0f - height, 0.02f);
    Seconds(0.6f);
    // Rounding can push the dot product of two unit vectors slightly beyond 1, where acos gives
    // NaN, hence the clamp. Since acos yields 0 to 180 degrees only, the total of 3.6 seconds is
    // chosen to end on the half turn.
    const float turned =
        glm::degrees(std::acos(glm::clamp(glm::dot(forward, spinner.GetTransform().Forward()), -1.0f, 1.0f)));
    EXPECT_NEAR(turned, 180.0f, 2.0f);  // 3.6 s at 50 degrees a second
    EXPECT_FLOAT_EQ(spinner.GetTransform().Position().y, 1.0f);
}

// One bubble followed through its 4 seconds: the ring shows the remaining time by its size, the
// particles thin out near the end, and then the object removes itself.
TEST_F(WorldItems, AShieldBubbleShrinksThinsOutAndEnds) {
    engine::GameObject& player = Player({0, 0, 0});
    engine::GameObject& bubble = world.CreateGameObject("ShieldBlue", scene);
    bubble.SetParent(&player);
    engine::GameObject& ring = bubble.CreateChild("Ring");
    ring.GetTransform().SetLocalScale(glm::vec3(2.0f));
    auto& particles = bubble.AddComponent<engine::ParticleSystem>();
    particles.SetEmissionRate(10.0f);
    auto& shield = core::AttachInjected<inventory::PlayerShield>(bubble, Scope());
    // Duration and ring are set before the first frame runs, so the whole life is counted with
    // these values.
    shield.duration = 4.0f;
    shield.durationVisual = &ring;
    engine::Handle<engine::GameObject> alive = &bubble;

    Seconds(2.0f);
    // Half of the 4 seconds is over, so the ring has shrunk from 2 to 1. The emission is still at
    // its full rate here.
    EXPECT_NEAR(ring.GetTransform().LocalScale().x, 1.0f, 0.03f);
    EXPECT_FLOAT_EQ(particles.EmissionRate(), 10.0f);
    Seconds(1.1f);
    // At 3.1 seconds the bubble is in its last phase and emits at the fading rate.
    EXPECT_FLOAT_EQ(particles.EmissionRate(), inventory::PlayerShield::kFadingEmission);
    Seconds(1.0f);
    // At 4.1 seconds the duration is over and the bubble is gone.
    EXPECT_EQ(alive.Get(), nullptr);
}

// Two shots mirror each other and differ only in their tag and direction. The tag decides: the
// foreign one is stopped while the player's own passes through.
TEST_F(WorldItems, AShieldBubbleStopsOtherShootersProjectilesFlyingIn) {
    engine::GameObject& player = Player({0, 0, 0});
    engine::GameObject& bubble = world.CreateGameObject("ShieldBlue", scene);
    bubble.SetParent(&player);
    bubble.GetTransform().SetPosition({0, 1, 0});
    bubble.AddComponent<engine::SphereCollider>().SetRadius(1.5f);
    bubble.GetComponent<engine::SphereCollider>()->SetIsTrigger(true);
    // Long enough that the bubble cannot run out while the shots are in flight.
    core::AttachInjected<inventory::PlayerShield>(bubble, Scope()).duration = 60.0f;

    auto shoot = [&](const char* tag, glm::vec3 from, glm::vec3 velocity) {
        engine::GameObject& shot = world.CreateGameObject("Bolt.projectile(Clone)", scene);
        shot.SetTag(tag);
        shot.GetTransform().SetPosition(from);
        shot.AddComponent<engine::SphereCollider>().SetRadius(0.05f);
        auto& body = shot.AddComponent<engine::Rigidbody>();
        body.SetUseGravity(false);
        body.SetVelocity(velocity);
        return engine::Handle<engine::GameObject>(&shot);
    };
    // Beside the player's capsule, through the bubble.
    auto incoming = shoot("Enemy", {6, 1, 1}, {-10, 0, 0});
    auto own = shoot("Player", {-6, 1, 1}, {10, 0, 0});
    // At 10 units a second each shot covers 8 units, from 6 to -2 or the reverse. At one unit to
    // the side, the bubble of radius 1.5 spans about -1.1 to 1.1 in x, so both would cross it
    // completely.
    Seconds(0.8f);
    EXPECT_EQ(incoming.Get(), nullptr);
    ASSERT_NE(own.Get(), nullptr);
    EXPECT_GT(own->GetTransform().Position().x, 1.0f);
}

// Calls the trigger by hand for three situations: a droid, the player while the level names no
// player, and the player as usual. A frame follows each call, so that a removal would show in the
// handle.
TEST_F(WorldItems, AHealthPowerupHealsOnlyThePlayer) {
    engine::GameObject& player = Player({0, 0, 0});
    engine::GameObject& enemy = Make("Droid.unitActor", {6, 0, 0});
    world.Step(kStep);
    auto* actor = player.GetComponent<actors::UnitActor>();
    actor->TakeDamage(actor->Shield() + 12.0f);
    const float before = actor->Health();
    Run(store->LoadAssetAsync("PowerupHealth.powerup"));
    engine::GameObject& powerup =
        *store->GetPrefabInstance("PowerupHealth.powerup", {10, 0, 0}, {1, 0, 0, 0});
    auto& trigger = powerup.AddComponent<engine::SphereCollider>();
    trigger.SetRadius(0.5f);
    trigger.SetIsTrigger(true);
    auto& heal = core::AttachInjected<inventory::PowerupHealth>(powerup, Scope());
    engine::Handle<engine::GameObject> alive = &powerup;

    // The droid's touch must not use the power-up up, or it would be lost to the player.
    heal.OnTriggerEnter(*enemy.GetComponent<engine::Collider>());
    world.Step(kStep);
    EXPECT_NE(alive.Get(), nullptr);

    // Without a known player the touch has no effect, even though the collider belongs to the same
    // character as before.
    players->player = nullptr;  // no single player in the level
    heal.OnTriggerEnter(*player.GetComponent<engine::Collider>());
    world.Step(kStep);
    EXPECT_NE(alive.Get(), nullptr);
    EXPECT_FLOAT_EQ(actor->Health(), before);

    players->player = &player;
    heal.OnTriggerEnter(*player.GetComponent<engine::Collider>());
    world.Step(kStep);
    EXPECT_EQ(alive.Get(), nullptr);
    EXPECT_GT(actor->Health(), before);
}

// Power-ups work at the touch and do not go through the inventory. Both crates are broken in turn
// in front of the same player, so health and slots are measured anew or compared with the start.
TEST_F(WorldItems, PowerUpsFromBrokenCratesHealOrShieldThePlayerWhoWalksIntoThem) {
    Floor(15);
    engine::GameObject& player = Player({-4, 0, 0});
    world.Step(kStep);
    auto* actor = player.GetComponent<actors::UnitActor>();
    const float full = actor->Health();
    // Takes the whole shield and all health but 1, which leaves the most room for the heal.
    actor->TakeDamage(actor->Shield() + full - 1.0f);
    // What each slot holds at the start, with an empty text for an empty slot, for comparison
    // after each power-up.
    std::vector<std::string> held;
    for (const auto& slot : InventoryOf(player).InventorySlots())
        held.push_back(slot->Item() != nullptr ? slot->Item()->PrefabName() : "");

    // The pallet stack drops the health power-up, the cinder-block wall the shield one.
    for (const char* crate : {"PalletStack.gameObject", "CinderblockWall.gameObject"}) {
        SCOPED_TRACE(crate);
        drops.clear();
        Make(crate, {0, 0, 2}).GetComponent<actors::DamageableObject>()->TakeDamage(1000.0f);
        ASSERT_EQ(drops.size(), 1u);
        engine::Handle<engine::GameObject> powerup = drops[0]->GameObject;
        Seconds(3.0f);  // it settles where it lands
        ASSERT_NE(powerup.Get(), nullptr);
        // Read just before the walk, since the second round starts from the health the first one
        // restored.
        const float wounded = actor->Health();
        WalkTo(player, powerup);
        EXPECT_EQ(powerup.Get(), nullptr) << "used up at the touch";
        if (std::string(crate) == "PalletStack.gameObject") {
            // The heal gives 50 but stops at full health. From 1 it reaches 51, or the full value
            // if that is lower.
            EXPECT_FLOAT_EQ(actor->Health(), std::min(wounded + 50.0f, full)) << "from " << wounded;
            // The effect is attached to the player as a child, so the children are searched by
            // their clean names, without the suffix of an instance.
            bool effect = false;
            for (size_t i = 0; i < player.ChildCount(); ++i)
                effect = effect || core::GetCleanName(&player.Child(i)) == "HealOnce";
            EXPECT_TRUE(effect) << "the heal effect plays on the player";
        } else {
            // The shield power-up must leave the health alone and put a bubble on the player
            // instead.
            EXPECT_FLOAT_EQ(actor->Health(), wounded);
            auto* bubble = player.GetComponentInChildren<inventory::PlayerShield>();
            ASSERT_NE(bubble, nullptr) << "a ShieldBlue bubble around the player";
            EXPECT_NEAR(bubble->duration, 15.0f, 0.1f);
        }
        // No slot took it as an item.
        for (size_t i = 0; i < held.size(); ++i) {
            const auto item = InventoryOf(player).InventorySlots()[i]->Item();
            EXPECT_EQ(item != nullptr ? item->PrefabName() : "", held[i]);
        }
    }
    // The bubble runs out and goes.
    Seconds(15.0f);
    EXPECT_EQ(player.GetComponentInChildren<inventory::PlayerShield>(), nullptr);
}

// Uses the composed rocket. From height 1 at 8 units a second it reaches the floor in about an
// eighth of a second, and the crate 2.5 units to the side must be thrown without being hit.
TEST_F(WorldItems, ARocketThrowsTheBodiesNearWhereItHits) {
    Floor(15);
    engine::GameObject& crate = Make("MetalCrate.gameObject", {2.5f, 0, 0});
    Seconds(0.2f);
    engine::GameObject& rocket = Make("RocketMissileFire.projectile", {0, 1, 0});
    rocket.GetComponent<engine::Rigidbody>()->SetVelocity({0, -8, 0});
    Seconds(0.4f);
    EXPECT_GT(glm::length(crate.GetComponent<engine::Rigidbody>()->Velocity()), 0.5f);
    // The crate was held in place until now; the blast has to release it before a push can move
    // it.
    EXPECT_FALSE(crate.GetComponent<engine::Rigidbody>()->IsKinematic());
}

// Picking up a weapon whose ammunition a held one also uses splits its rounds: the magazine in
// hand is filled first, the rest goes with the weapon into a free slot, and what finds no room
// stays on the ground. Each case checks the counts in all three places.
TEST_F(WorldItems, AWeaponSharingAmmunitionWithAHeldOneLeavesTheGroundOnlyWithWhatWasTaken) {
    Floor(9);
    const auto& rifle = Scope()
                            .Resolve<core::IPrefabConfigurationProvider>()
                            ->GetConfigFor("Rifle.weapon")
                            ->GetConfigurationValue<core::WeaponSettings>(Config::WeaponSettings);
    const std::int32_t magazine = rifle.MagazineSize;
    // One row per situation. The held rifle starts with 5 rounds and lying is the number in the
    // one on the ground. A secondSlotAfter of -2 means the sword must still be there, and
    // lyingAfter is checked only when the weapon was not picked up.
    struct Case {
        const char* what;
        bool inHand, secondSlotFilled;
        std::int32_t lying;
        bool pickedUp;
        std::int32_t heldAfter, secondSlotAfter, lyingAfter;
    };
    // With a magazine of 30, say, the held rifle takes 25 of the 100 rounds and 75 are left for
    // the slot or the ground. In the last row 5 + 3 gives 8, which needs a magazine of at least 8.
    const Case cases[] = {
        // Not in hand, the held rifle loads nothing: the second one takes the free slot whole.
        {"not in hand", false, false, 100, true, 5, 100, 0},
        // In hand, the held rifle fills its magazine and the rest goes to the free slot.
        {"in hand", true, false, 100, true, magazine, 100 - (magazine - 5), 0},
        // No free slot: the rest stays on the ground.
        {"in hand, no free slot", true, true, 100, false, magazine, -2, 100 - (magazine - 5)},
        // All of it fits the magazine: nothing is left to lie there.
        {"in hand, all taken", true, true, 3, true, 8, -2, 0},
    };
    // Every case gets its own lane, two units further on, so nobody walks over the weapon of
    // another case.
    float x = -3.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::pair<std::string, std::int32_t>> loadout = {{"Rifle.weapon", 5}};
        if (c.secondSlotFilled)
            loadout.emplace_back("Sword.weapon", 0);
        engine::GameObject& player = PlayerWith({x, 0, -2}, loadout);
        world.Step(kStep);
        // Without this step no weapon is active and the held rifle loads nothing, which is the
        // first case.
        if (c.inHand) {
            ActivateFirst(player);
            Seconds(1.0f);
        }
        ASSERT_EQ(InventoryOf(player).InventorySlots()[0]->Item()->PrefabName(), "Rifle.weapon");
        engine::GameObject& lying = Make("Rifle.weapon", {x, 0.5f, 0}, true);
        // One stock object is put in the weapon's list and also set as its current ammunition.
        // Both must be the same object, so that rounds taken through one are missing in the other
        // too.
        auto stock = std::make_shared<inventory::OrdnanaceInventoryItem>(
            rifle.AmmoPrefab, c.lying,
            Scope().Resolve<core::IPrefabConfigurationProvider>()->GetConfigFor(rifle.AmmoPrefab));
        auto* weaponObject = lying.GetComponent<inventory::WeaponInventoryGameObject>();
        weaponObject->SetAmmunition(
            std::make_shared<inventory::AmmunitionList>(inventory::AmmunitionList{stock}));
        weaponObject->SetCurrentAmmunition(stock);
        Seconds(1.5f);  // it settles
        engine::Handle<engine::GameObject> piece = &lying;
        WalkTo(player, piece);
        Seconds(0.2f);
        EXPECT_EQ(piece.Get() == nullptr, c.pickedUp);
        const auto rounds = RoundsBySlot(player);
        EXPECT_EQ(rounds[0], c.heldAfter);
        // The marker -2 switches from counting rounds to checking that the sword was not pushed
        // out.
        if (c.secondSlotAfter != -2)
            EXPECT_EQ(rounds[1], c.secondSlotAfter);
        else
            EXPECT_EQ(InventoryOf(player).InventorySlots()[1]->Item()->PrefabName(), "Sword.weapon");
        if (!c.pickedUp) {
            ASSERT_NE(piece.Get(), nullptr);
            EXPECT_EQ(piece->GetComponent<inventory::WeaponInventoryGameObject>()
                          ->CurrentAmmunition()
                          ->OrdnanaceCount(),
                      c.lyingAfter);
        }
        // Player and leftover weapon are removed, and a frame is run, before the next case builds
        // its own player from a rewritten save.
        world.Destroy(player);
        if (piece.Get() != nullptr)
            world.Destroy(*piece);
        world.Step(kStep);
        x += 2.0f;
    }
}

// The floor removes a projectile that reaches it but carries a crate. The bullet starts 1 unit up
// at speed 5 and arrives after about 0.2 seconds.
TEST_F(WorldItems, TheFloorSwallowsProjectilesButNotCrates) {
    Floor(3);
    // Not a rocket: that would throw the crate.
    engine::GameObject& round = Make("Sniper.projectile", {0, 1, 0});
    round.GetComponent<engine::Rigidbody>()->SetVelocity({0, -5, 0});
    engine::Handle<engine::GameObject> shot = &round;
    engine::GameObject& crate = Make("MetalCrate.gameObject", {1, 1.5f, 0});
    // The crate is fixed by default and would hang in the air, which would make the test of the
    // floor meaningless.
    crate.GetComponent<engine::Rigidbody>()->SetIsKinematic(false);
    engine::Handle<engine::GameObject> box = &crate;
    Seconds(1.0f);
    EXPECT_EQ(shot.Get(), nullptr);
    ASSERT_NE(box.Get(), nullptr);
    // A crate resting on the floor has its centre half its height above it.
    EXPECT_NEAR(box->GetTransform().Position().y, 0.5f, 0.1f);
}

// Two equal barrels on either side of the limit of 4 units: one at 3, one at 5. The rocket is
// built by hand, with just a collider, a body and the impact component.
TEST_F(WorldItems, ARocketPushesBodiesWithinFourUnitsOnly) {
    Floor(15);
    auto body = [&](glm::vec3 at) {
        engine::GameObject& o = world.CreateGameObject("Barrel", scene);
        o.GetTransform().SetPosition(at);
        o.AddComponent<engine::BoxCollider>().SetSize(glm::vec3(0.5f));
        return &o.AddComponent<engine::Rigidbody>();
    };
    // Height 0.25 is half the box's size, so the barrels start out standing on the floor.
    engine::Rigidbody* close = body({3, 0.25f, 0});
    engine::Rigidbody* away = body({0, 0.25f, 5});
    // Lets the barrels come to rest, so the speeds measured later stem from the rocket.
    Seconds(0.5f);
    engine::GameObject& rocket = world.CreateGameObject("Rocket", scene);
    rocket.GetTransform().SetPosition({0, 0.6f, 0});
    rocket.AddComponent<engine::SphereCollider>().SetRadius(0.1f);
    rocket.AddComponent<engine::Rigidbody>().SetVelocity({0, -5, 0});
    engine::Handle<engine::GameObject> alive = &rocket;
    core::AttachInjected<inventory::RocketImpact>(rocket, Scope());
    // The rocket's lower edge starts 0.5 above the floor and falls at 5 units a second, so it hits
    // after about 0.1 seconds. The speeds are read soon after, before friction takes them away.
    Seconds(0.3f);
    EXPECT_GT(glm::length(close->Velocity()), 0.5f);
    EXPECT_LT(glm::length(away->Velocity()), 0.05f);
    Seconds(5.0f);
    EXPECT_EQ(alive.Get(), nullptr);  // ends at its own timer
}

// Checks the table itself, then that draws vary, and finally that every amount in it has a
// template usable as loot.
TEST_F(WorldItems, MoneyAmountsFollowTheTableAndCloseDrawsDiffer) {
    auto table = inventory::MoneyLootGenerator::Table();
    ASSERT_EQ(table.size(), 267u);
    // The table lists an amount several times to make it more frequent: 10 fills 96 of 267 places,
    // about 36 percent, and 1000 just one.
    EXPECT_EQ(std::count(table.begin(), table.end(), 10), 96);
    EXPECT_EQ(std::count(table.begin(), table.end(), 1000), 1);
    EXPECT_TRUE(std::is_sorted(table.begin(), table.end()));
    inventory::MoneyLootGenerator generator(Scope(), store);
    std::set<std::int32_t> amounts;
    // Fifty draws in quick succession. If each draw started from the same state, all would give
    // one amount and the set would hold a single entry.
    for (int i = 0; i < 50; ++i) amounts.insert(generator.DrawAmount());
    EXPECT_GT(amounts.size(), 1u);

    // Every amount the table can draw becomes a pick-up, also those configured with a value only.
    for (std::int32_t amount : std::set<std::int32_t>(table.begin(), table.end())) {
        // Made without the pick-up form on purpose, so that the collider and the body checked
        // below are there for AsLootCollectable to provide.
        engine::GameObject& money = Make(std::to_string(amount) + ".money", {0, 0, 0}, false);
        inventory::AsLootCollectable(money, Scope());
        EXPECT_NE(money.GetComponent<engine::BoxCollider>(), nullptr) << amount;
        EXPECT_NE(money.GetComponent<engine::Rigidbody>(), nullptr) << amount;
    }
    // Amounts configured with a value only have no collider settings, and that must not lead to a
    // complaint in the log.
    EXPECT_FALSE(log.ContainsPart("ColliderSettings"));
}

}  // namespace
}  // namespace tarnwell::composition_test
