// Weapon firing on the player's character: readiness, the fire-rate gate, projectiles from the
// scene's object pool flying in real physics, stock counting, the fire clip's interval, and a rifle
// breaking a crate.

#include "actors/DamageableObject.h"
#include "actors/UnitActor.h"
#include "core/commands/ICommand.h"
#include "core/config/PrefabConfigurationBase.h"
#include "core/settings/AmmoSettings.h"
#include "core/settings/CollectableSettings.h"
#include "core/settings/DamagableSettings.h"
#include "core/settings/ProjectileSettings.h"
#include "inventory/items/InventoryCommands.h"
#include "tests/inventory/ArmedWorld.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tarnwell::inventory::testing {
namespace {

/// A weapon configuration of our own: the catalogue's rifle with changed settings.
class TunedWeapon final : public core::PrefabConfigurationBase {
public:
    // The key stays Rifle.weapon, so code that goes by the key treats this as the rifle. Range is
    // an entry of its own next to the weapon settings and has to be copied separately; other
    // entries of the catalogue's rifle are absent.
    TunedWeapon(const core::IPrefabConfiguration& rifle, core::WeaponSettings settings)
        : PrefabConfigurationBase("Rifle.weapon") {
        AddConfig(core::Config::WeaponSettings, std::move(settings));
        AddConfig(core::Config::Range, rifle.GetConfigurationValue<float>(core::Config::Range));
    }
    // Adds default collectable settings. A rifle is given a pointer to its configuration, so
    // calling this after the rifle was built still takes effect when it is dropped.
    void MakeCollectable() { AddConfig(core::Config::CollectableSettings, core::CollectableSettings{}); }
};

class WeaponFiringTest : public ::testing::Test {
protected:
    ArmedWorld armed;
    Inventory* hero = nullptr;
    // Owns the configurations, because each rifle gets a bare pointer to its own. Held by
    // unique_ptr, they keep their addresses when the vector grows, and earlier ones stay valid
    // while later cases build more.
    std::vector<std::unique_ptr<TunedWeapon>> tuned;
    std::vector<double> shotTimes;

    void SetUp() override {
        hero = &armed.Character();
        armed.bus->StartListening(core::EventType::WeaponFired,
                                  core::EventListener::FromClosure([this](const core::EventPayloadPtr&) {
                                      shotTimes.push_back(armed.world.GetClock().Time());
                                  }));
    }

    // Returned by value, so a test can change the copy without touching the catalogue.
    [[nodiscard]] core::WeaponSettings RifleSettings() const {
        return armed.configs->GetConfigFor("Rifle.weapon")
            ->GetConfigurationValue<core::WeaponSettings>(core::Config::WeaponSettings);
    }

    /// The rifle with `settings`, in the first slot, wielded and ready.
    std::shared_ptr<WeaponInventoryItem> ReadyRifle(const core::WeaponSettings& settings,
                                                    std::int32_t rounds) {
        tuned.push_back(
            std::make_unique<TunedWeapon>(*armed.configs->GetConfigFor("Rifle.weapon"), settings));
        // One record: the ammunition's key and the rounds left. A count of -1 means unlimited.
        core::ItemMetadataList records{
            std::make_shared<core::WeaponInventoryItemMetaData>("RifleShell.ammo", rounds)};
        auto rifle = std::make_shared<WeaponInventoryItem>(armed.store, tuned.back().get(), records,
                                                           armed.save, armed.configs, armed.bus);
        rifle->SetPrefabName("Rifle.weapon");
        const auto slot = Slot();
        // Tests with several cases call this repeatedly on the same slot; without Clear the new
        // rifle would meet the one from the case before.
        slot->Clear();
        EXPECT_TRUE(slot->Add(rifle));
        armed.WieldReady(*hero, slot);
        shotTimes.clear();
        return rifle;
    }
    [[nodiscard]] std::shared_ptr<core::IInventorySlot> Slot() const { return hero->InventorySlots()[0]; }
    // Returns the trigger command without firing; the caller executes it. Index 0 is the trigger,
    // as the first test below checks.
    std::shared_ptr<core::SlotCommand> Fire(const std::shared_ptr<WeaponInventoryItem>& rifle) {
        return rifle->GetCommands(&hero->Owner())[0];
    }
    // Counts projectiles in flight. Those whose life has ended do not show up, which the check for
    // 0 between cases relies on.
    [[nodiscard]] size_t Projectiles() const {
        return armed.world.FindObjectsOfType<actors::BallisticObject>().size();
    }
};

// The rifle is built by hand because ReadyRifle would wait out the timer under test. With a fire
// rate of 0, the interval between shots cannot be what blocks one. Triggers right after the wield
// and halfway through the timer are dropped, not stored: the single shot at the end belongs to the
// last trigger.
TEST_F(WeaponFiringTest, AWeaponFiresOnlyOnceItIsReadyAfterItsWieldTimer) {
    core::WeaponSettings settings = RifleSettings();
    settings.FireRateSeconds = 0.0f;
    tuned.push_back(std::make_unique<TunedWeapon>(*armed.configs->GetConfigFor("Rifle.weapon"), settings));
    core::ItemMetadataList records{
        std::make_shared<core::WeaponInventoryItemMetaData>("RifleShell.ammo", 10)};
    auto rifle = std::make_shared<WeaponInventoryItem>(armed.store, tuned.back().get(), records, armed.save,
                                                       armed.configs, armed.bus);
    rifle->SetPrefabName("Rifle.weapon");
    ASSERT_TRUE(hero->AddInventoryItem(rifle));
    hero->ActiveSlotChange(Slot());
    armed.Steps(1);
    const auto commands = rifle->GetCommands(&hero->Owner());
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(dynamic_cast<core::ICommand&>(*commands[0]).Verb(), "Trigger");
    EXPECT_EQ(dynamic_cast<core::ICommand&>(*commands[1]).Verb(), "Drop");
    EXPECT_EQ(dynamic_cast<core::ICommand&>(*commands[2]).Verb(), "Reload");
    const float wieldTimer = armed.configs->GetConfigFor("Rifle.weapon")
                                 ->GetConfigurationValue<core::WeaponSettings>(core::Config::WeaponSettings)
                                 .WieldTimer;
    commands[0]->Execute(Slot());
    armed.StepSeconds(wieldTimer * 0.5f);
    commands[0]->Execute(Slot());
    armed.Steps(1);
    EXPECT_TRUE(shotTimes.empty());
    armed.StepSeconds(wieldTimer * 0.5f + 1.0f);
    commands[0]->Execute(Slot());
    armed.Steps(1);
    EXPECT_EQ(shotTimes.size(), 1u);
}

TEST_F(WeaponFiringTest, ARaiseCancelsTheReadyCallOfAnEarlierOne) {
    auto rifle = ReadyRifle(RifleSettings(), 10);
    auto& held = *rifle->GameObject()->GetComponent<WeaponInventoryGameObject>();
    const float wieldTimer = armed.configs->GetConfigFor("Rifle.weapon")
                                 ->GetConfigurationValue<core::WeaponSettings>(core::Config::WeaponSettings)
                                 .WieldTimer;
    // Let T be the timer. The second raise comes at T/2 and so ends at 1.5 T. The check at T +
    // 0.06 s must fall between the two ends, which needs T/2 above 0.06 s; the bound of 0.2 s
    // gives at least 0.1 s.
    ASSERT_GT(wieldTimer, 0.2f);
    held.Activate(&hero->Owner(), rifle);
    EXPECT_TRUE(held.IsWielding());
    armed.StepSeconds(wieldTimer * 0.5f);
    held.DeActivate(&hero->Owner(), rifle);
    held.Activate(&hero->Owner(), rifle);
    // The first raise's call would be due now; only the second one counts.
    armed.StepSeconds(wieldTimer * 0.5f + 0.06f);
    EXPECT_TRUE(held.IsWielding());
    armed.StepSeconds(wieldTimer * 0.5f);
    EXPECT_FALSE(held.IsWielding());
}

TEST_F(WeaponFiringTest, TheFireRateLetsOneShotThroughPerIntervalWhateverTheTriggers) {
    struct Case {
        float fireRate;
        int triggersPerFrame;
        int frames;
        size_t shots;
    };
    // A rate of 0 lets each trigger through: 2 per frame over 5 frames give 10. At 0.5 s, 20
    // frames end within the first interval, so one shot. At 0.3 s, 40 frames have room for shots
    // near 0, 0.3 and 0.6 s, but not for a fourth at 0.9 s.
    for (const Case& c : {Case{0.0f, 3, 1, 3}, Case{0.0f, 2, 5, 10}, Case{0.5f, 3, 1, 1},
                          Case{0.5f, 3, 20, 1}, Case{0.3f, 1, 40, 3}}) {
        core::WeaponSettings settings = RifleSettings();
        settings.FireRateSeconds = c.fireRate;
        auto rifle = ReadyRifle(settings, -1);
        const auto fire = Fire(rifle);
        for (int frame = 0; frame < c.frames; ++frame) {
            for (int t = 0; t < c.triggersPerFrame; ++t) fire->Execute(Slot());
            armed.Steps(1);
        }
        EXPECT_EQ(shotTimes.size(), c.shots) << "rate " << c.fireRate << " x" << c.triggersPerFrame;
        EXPECT_EQ(rifle->CurrentAmmunition()->OrdnanaceCount(), -1);
        armed.StepSeconds(1.0f);
    }
}

TEST_F(WeaponFiringTest, EachShotMakesAtLeastOneProjectileAlongTheBarrel) {
    struct Case {
        std::int32_t instances;
        float choke;
        size_t projectiles;
    };
    // Zero instances still give one projectile. With a choke above 0 the number of projectiles is
    // checked but not their direction.
    for (const Case& c : {Case{0, 0.0f, 1}, Case{1, 0.0f, 1}, Case{5, 0.0f, 5}, Case{5, 10.0f, 5}}) {
        armed.StepSeconds(5.0f);  // earlier projectiles end their lives
        ASSERT_EQ(Projectiles(), 0u);
        core::WeaponSettings settings = RifleSettings();
        settings.ProjectileInstances = c.instances;
        settings.Choke = c.choke;
        auto rifle = ReadyRifle(settings, 10);
        const engine::GameObject* barrel = rifle->GameObject()->FindChild("Barrel");
        ASSERT_NE(barrel, nullptr);
        const glm::vec3 along = barrel->GetTransform().Forward();
        Fire(rifle)->Execute(Slot());
        armed.Steps(1);
        const auto made = armed.world.FindObjectsOfType<actors::BallisticObject>();
        ASSERT_EQ(made.size(), c.projectiles) << c.instances;
        for (const actors::BallisticObject* projectile : made) {
            const float alignment = glm::dot(projectile->GetTransform().Forward(), along);
            if (c.choke == 0.0f) {
                EXPECT_NEAR(alignment, 1.0f, 1e-4f);
            }
            EXPECT_EQ(projectile->Owner().Tag(), "Player");
        }
        // A shot costs one round however many projectiles it makes: five of them still take the
        // count from 10 to 9.
        EXPECT_EQ(rifle->CurrentAmmunition()->OrdnanaceCount(), 9);
    }
}

TEST_F(WeaponFiringTest, ALastRoundFiresAndThenTheWeaponIsSilent) {
    core::WeaponSettings settings = RifleSettings();
    settings.FireRateSeconds = 0.0f;
    auto rifle = ReadyRifle(settings, 1);
    Fire(rifle)->Execute(Slot());
    armed.Steps(1);
    EXPECT_EQ(shotTimes.size(), 1u);
    EXPECT_EQ(rifle->CurrentAmmunition()->OrdnanaceCount(), 0);
    // The count has to stop at 0: one lower would be -1, which means unlimited rounds.
    Fire(rifle)->Execute(Slot());
    armed.Steps(1);
    EXPECT_EQ(shotTimes.size(), 1u);
    EXPECT_EQ(rifle->CurrentAmmunition()->OrdnanaceCount(), 0);
}

TEST_F(WeaponFiringTest, ADeadWielderFiresNothingEvenIfTheTriggerCameFirst) {
    core::WeaponSettings settings = RifleSettings();
    settings.FireRateSeconds = 0.0f;
    auto rifle = ReadyRifle(settings, 10);
    auto& actor = hero->Owner().AddComponent<actors::UnitActor>(armed.bus, armed.configs);
    actor.Init(10.0f, actors::UnitActor::kNeverDestroy, 0.0f, 0.0f, 10.0f);
    Fire(rifle)->Execute(Slot());
    // The damage comes after the trigger and before the step that would fire. The shot is
    // therefore decided in the step, from the wielder's state at that time, and a blocked shot
    // spends no round.
    actor.TakeDamage(100.0f);
    armed.Steps(1);
    EXPECT_TRUE(shotTimes.empty());
    EXPECT_EQ(rifle->CurrentAmmunition()->OrdnanaceCount(), 10);
}

TEST_F(WeaponFiringTest, ADroppedWeaponLiesWithTheSameAmmunitionList) {
    auto rifle = ReadyRifle(RifleSettings(), 12);
    tuned.back()->MakeCollectable();
    armed.heard.clear();
    const engine::Handle<engine::GameObject> held = rifle->GameObject();
    // With collectable settings the drop destroys the held object and lays out a new one, which
    // the event carries.
    hero->DropItem(Slot());
    armed.Steps(1);
    EXPECT_FALSE(held);
    EXPECT_TRUE(Slot()->IsEmpty());
    ASSERT_EQ(armed.Count(core::EventType::OnDropInventoryItem), 1);
    const auto* dropped = dynamic_cast<const core::GameObjectEventPayload*>(armed.heard.back().payload.get());
    ASSERT_NE(dropped, nullptr);
    EXPECT_EQ(std::any_cast<core::InventoryDropContext>(dropped->PayloadContext),
              core::InventoryDropContext::InventoryDrop);
    ASSERT_TRUE(dropped->GameObject);
    auto* lying = dropped->GameObject->GetComponent<WeaponInventoryGameObject>();
    ASSERT_NE(lying, nullptr);
    EXPECT_EQ(lying->Ammunition(), rifle->Ammunition());
    // Item and dropped object must share one list; with a copy, the count of 3 set here would not
    // reach the item.
    lying->CurrentAmmunition()->SetOrdnanaceCount(3);
    EXPECT_EQ(rifle->CurrentAmmunition()->OrdnanaceCount(), 3);
}

TEST_F(WeaponFiringTest, ASyncedFireClipAddsItsLengthLessTheOffsetToTheInterval) {
    core::WeaponSettings settings = RifleSettings();
    settings.FireRateSeconds = 0.5f;
    settings.SyncFireRateWithAnimation = true;
    settings.FireInterruptionOffset = 0.2f;
    auto rifle = ReadyRifle(settings, -1);
    const auto clip = armed.clips->GetAnimationClip("HumanoidRifleAimIdle.AnimationClip");
    ASSERT_NE(clip, nullptr);
    Fire(rifle)->Execute(Slot());
    armed.Steps(1);
    ASSERT_EQ(shotTimes.size(), 1u);
    auto* held = rifle->GameObject()->GetComponent<WeaponInventoryGameObject>();
    // NextFireTime is a point on the world's clock, so the shot's own time is taken off first. A
    // clip of 1 s, for example, would give 0.5 + 1 - 0.2 = 1.3 s between shots.
    EXPECT_NEAR(held->NextFireTime() - shotTimes[0], 0.5 + clip->Length - 0.2, 1e-4);
}

TEST_F(WeaponFiringTest, AReloadDrawsOnlyThePlayersOwnSaveAndOnlyFromAStock) {
    core::WeaponSettings settings = RifleSettings();
    auto rifle = ReadyRifle(settings, 0);
    const auto reload = rifle->GetCommands(&hero->Owner())[2];
    armed.save->stock = std::make_shared<OrdnanaceInventoryItem>(
        "RifleShell.ammo", 0, armed.configs->GetConfigFor("RifleShell.ammo"));
    reload->Execute(Slot());
    EXPECT_EQ(armed.save->ordnanceUpdates, 0);
    // The same command object now succeeds, so it looks at the stock when executed and not when it
    // was made. The empty stock before caused no write to the save.
    armed.save->stock->SetOrdnanaceCount(30);
    reload->Execute(Slot());
    EXPECT_EQ(armed.save->ordnanceUpdates, 1);
    EXPECT_GT(rifle->CurrentAmmunition()->OrdnanaceCount(), 0);

    // Another character's reload leaves the player's save alone.
    const int reads = armed.save->ordnanceReads;
    engine::GameObject& trooper = armed.world.CreateGameObject("Trooper.Enemy");
    trooper.SetTag("Enemy");
    // The slot is still the hero's; the trooper passed to the constructor decides. The save is not
    // even read.
    ReloadCommand(armed.save, &trooper).Execute(Slot());
    EXPECT_EQ(armed.save->ordnanceReads, reads);
    EXPECT_EQ(armed.save->ordnanceUpdates, 1);
}

TEST_F(WeaponFiringTest, CommandsWithoutWhatTheyNeedDoNothing) {
    ActiveSlotChangeCommand change(*hero);
    EXPECT_EQ(change.Verb(), "");
    EXPECT_FALSE(change.IsEnabled());
    const auto before = hero->ActiveInventorySlot();
    change.Execute(std::any(std::string("slot")));
    change.Execute(std::any(3));
    change.Execute(std::any());
    static_cast<core::ICommand&>(change).Execute(nullptr);
    EXPECT_EQ(hero->ActiveInventorySlot(), before);
    // IsEnabled returned false above, yet Execute changes the slot: a caller who wants that answer
    // respected has to ask for it first.
    static_cast<core::ICommand&>(change).Execute(Slot());
    EXPECT_EQ(hero->ActiveInventorySlot(), Slot());

    auto rifle = armed.Weapon("Rifle.weapon", "RifleShell.ammo", 5);
    auto unwielded = std::make_shared<InventorySlot>();
    ASSERT_TRUE(unwielded->Add(rifle));
    // The rifle sits in a slot outside the inventory and was not wielded, so there is no object to
    // fire from. The next two calls meet an empty slot and a null one.
    Fire(rifle)->Execute(unwielded);
    ItemDropCommand(&hero->Owner()).Execute(std::make_shared<InventorySlot>());
    ItemUseCommand(&hero->Owner()).Execute(nullptr);
    armed.Steps(2);
    EXPECT_TRUE(shotTimes.empty());
    EXPECT_FALSE(unwielded->IsEmpty());
}

TEST_F(WeaponFiringTest, ARifleBreaksACrateTenMetresDownTheBarrelAfterTheRightNumberOfHits) {
    core::WeaponSettings settings = RifleSettings();
    auto rifle = ReadyRifle(settings, 200);
    const engine::GameObject* barrel = rifle->GameObject()->FindChild("Barrel");
    ASSERT_NE(barrel, nullptr);
    const glm::vec3 at = barrel->GetTransform().Position() + barrel->GetTransform().Forward() * 10.0f;

    const auto* crateConfig = armed.configs->GetConfigFor("MetalCrate.gameObject");
    const float health =
        crateConfig->GetConfigurationValue<core::DamagableSettings>(core::Config::DamagableSettings)
            .DamagableHealth;
    // The damage is two lookups away: the shell names its projectile prefab, and that prefab's
    // configuration holds the damage.
    const std::string shot = armed.configs->GetConfigFor("RifleShell.ammo")
                                 ->GetConfigurationValue<core::AmmoSettings>(core::Config::AmmoSettings)
                                 .ProjectilePrefab;
    const float damage =
        armed.configs->GetConfigFor(shot)
            ->GetConfigurationValue<core::ProjectileSettings>(core::Config::ProjectileSettings)
            .Damage;
    ASSERT_GT(damage, 0.0f);
    engine::GameObject& crate = armed.world.CreateGameObject("MetalCrate.gameObject");
    crate.GetTransform().SetPosition(at);
    crate.AddComponent<engine::BoxCollider>().SetSize({1.5f, 1.5f, 1.5f});
    // Kinematic, so hits do not push the crate out of the line of fire.
    crate.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
    crate.AddComponent<actors::DamageableObject>(armed.bus, armed.configs).Init(health);
    const engine::Handle<engine::GameObject> alive = &crate;
    armed.heard.clear();

    const auto fire = Fire(rifle);
    // alive turns false when the crate is destroyed and ends the loop; the limit of 1500 frames
    // stops a run in which nothing hits. Triggers that come faster than the fire rate are dropped,
    // so one per frame does no harm.
    for (int frame = 0; frame < 1500 && alive; ++frame) {
        fire->Execute(Slot());
        armed.Steps(1);
    }
    armed.Steps(2);
    EXPECT_FALSE(alive);
    // Hits are rounded up: with a health of 100 and a damage of 30, 3.3 becomes 4. Rounds still in
    // the air when the crate breaks must not add to the count.
    EXPECT_EQ(armed.Count(core::EventType::ObjectHit), static_cast<int>(std::ceil(health / damage)));
    EXPECT_EQ(armed.Count(core::EventType::ObjectDestroyed), 1);
}

}  // namespace
}  // namespace tarnwell::inventory::testing
