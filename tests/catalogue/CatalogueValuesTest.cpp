// Values in force after the bases and the derived classes have added theirs, and the content's
// mended names.

#include "CatalogueFixture.h"

#include "catalogue/BigIconLeftButtonConfig.h"
#include "catalogue/ChestsMoneyGems.h"
#include "catalogue/InterfaceOverrides.h"
#include "core/contracts/ui/IUiElement.h"
#include "core/events/payloads/PlayerInventoryDataPayload.h"
#include "core/events/payloads/PlayerStatisticsPayload.h"
#include "core/levels/ObjectiveSettings.h"
#include "core/levels/WaveObjectiveSettings.h"
#include "core/settings/AmmoSettings.h"
#include "core/settings/ChestSettings.h"
#include "core/settings/DamagableSettings.h"
#include "core/settings/InventoryEquipSettings.h"
#include "core/settings/InventoryItemSettings.h"
#include "core/settings/ProjectileSettings.h"
#include "core/settings/RigidBodySettings.h"
#include "core/settings/UIElementOverrideSettings.h"
#include "core/settings/WeaponSettings.h"
#include "core/settings/WieldedItemSettings.h"
#include "tests/support/BlankUiElement.h"

#include <gmock/gmock.h>

namespace tarnwell::catalogue::testing {
namespace {

using core::Config;

// These three characters set none of the values checked here themselves, so they show what the
// shared enemy base leaves in force. Changing a number in that base reaches them together, and
// this is where it is noticed. Typhon follows as the contrast, with health and damage weightings
// of its own.
TEST(CatalogueInheritanceTest, CharactersWithoutTheirOwnValuesHoldTheEnemyBasesNotTheFirstBase) {
    CatalogueScope catalogue;
    for (const char* key : {"Cop.unitActor", "Kane.unitActor", "Lucy.unitActor"}) {
        const auto& damagable = catalogue.Value<core::DamagableSettings>(key, Config::DamagableSettings);
        EXPECT_EQ(damagable.DamagableHealth, 100) << key;
        EXPECT_EQ(damagable.Shield, 0) << key;
        EXPECT_TRUE(damagable.DamageWeightings.empty()) << key;
        EXPECT_EQ(damagable.DefaultTarget, "Root/Hips/Spine_01/Spine_02/Spine_03") << key;
        const auto& slots =
            catalogue.Value<core::InventoryEquipSettings>(key, Config::InventoryEquipSettings).Slots;
        // Stops the test before slots[0] is read, since indexing an empty vector is undefined.
        ASSERT_EQ(slots.size(), 1u);
        EXPECT_EQ(slots[0]->PrefabName(), "MeleePunch.weapon");
        EXPECT_EQ(slots[0]->MetaData().at(0)->Label(), "2000");
        EXPECT_EQ(catalogue.Value<std::string>(key, Config::AnimatorAvatarName),
                  "ScifiUnitActorAvatar.Avatar");
    }
    const auto& typhon =
        catalogue.Value<core::DamagableSettings>("Typhon.unitActor", Config::DamagableSettings);
    EXPECT_EQ(typhon.DamagableHealth, 1000);
    // Guards the indexed reads below, the highest of which is 4. The weightings are an ordered
    // list of pairs, a bone path and a number, so the position of an entry is part of what is
    // checked: the head stands at index 2 with 2.0.
    ASSERT_EQ(typhon.DamageWeightings.size(), 5u);
    EXPECT_EQ(typhon.DamageWeightings[0].first,
              "Root/Hips/Spine_01/Spine_02/Spine_03/Clavicle_R/Shoulder_R/Elbow_R/Hand_R");
    EXPECT_EQ(typhon.DamageWeightings[2].first, "Root/Hips/Spine_01/Spine_02/Spine_03/Neck/Head");
    EXPECT_EQ(typhon.DamageWeightings[2].second, 2.0f);
    EXPECT_EQ(typhon.DamageWeightings[4].first, "Root/Hips/Spine_01/Spine_02");
}

// Absence is what counts here. A key inherited by mistake would make HasConfiguration true and
// switch on behaviour the player should not have, even if its value looked harmless. The message
// names the key, because the loop would otherwise not tell which one failed.
TEST(CatalogueInheritanceTest, ThePlayerHoldsOnlyItsOwnValues) {
    CatalogueScope catalogue;
    const auto& player = catalogue.Config("PlayerCyberPunk.PlayerUnitActor");
    for (const Config absent :
         {Config::Radius, Config::LayerMask, Config::SphereColliderSettings, Config::AgentSettings,
          Config::InteractionSettings, Config::PlayerControllerPrefabName})
        EXPECT_FALSE(player.HasConfiguration(absent)) << core::ToString(absent);
    const auto& slot =
        player.GetConfigurationValue<core::InventoryEquipSettings>(Config::InventoryEquipSettings).Slots;
    // The player starts with a sword where the enemies above hold "MeleePunch.weapon". Using at()
    // turns a missing slot or missing metadata into an exception instead of an invalid read.
    EXPECT_EQ(slot.at(0)->PrefabName(), "Sword.weapon");
    EXPECT_EQ(slot.at(0)->MetaData().at(0)->Label(), "");
    EXPECT_EQ(player.GetConfigurationValue<float>(Config::DestroyDeathDelay), -1);
}

// This projectile must answer for keys such as Range, Value and the preview item in addition to
// its projectile settings and rigid body. A change to the firearm base can therefore alter a
// projectile as well. It also fires 5 instances, where the default projectile has 1.
TEST(CatalogueInheritanceTest, TheShotgunProjectileCarriesTheFirearmBaseWithItsOwnBody) {
    CatalogueScope catalogue;
    const auto& shot = catalogue.Config("Shotgun.projectile");
    EXPECT_EQ(shot.GetConfigurationValue<float>(Config::Range), 10);
    EXPECT_EQ(shot.GetConfigurationValue<std::int32_t>(Config::Value), 1);
    EXPECT_FLOAT_EQ(shot.GetConfigurationValue<float>(Config::SpawnVisualTimer), 0.4f);
    EXPECT_EQ(shot.GetConfigurationValue<core::InventoryItemSettings>(Config::InventoryItemSettings)
                  .PreviewPrefabName,
              "LaserPointerSolid.visual");
    const auto& body = shot.GetConfigurationValue<core::RigidBodySettings>(Config::RidgidBodySettings);
    EXPECT_EQ(body.RigidBodyMass, 1);
    EXPECT_FALSE(body.RigidBodyUseGravity);
    EXPECT_EQ(shot.GetConfigurationValue<core::ProjectileSettings>(Config::ProjectileSettings).Instances, 5);
}

// When a base and a derived class both set a key, the value read must be the derived one. The
// table spans firearms, melee weapons, an explosive and a resource, so that different chains of
// bases are covered. For example, the sword must report a range of 2 and a timer of 0.6, and the
// pistol 6 and 0.4.
TEST(CatalogueInheritanceTest, ReplacedValuesAreTheDerivedOnes) {
    CatalogueScope catalogue;
    const struct {
        const char* key;
        float range;
        float spawnVisualTimer;
    } cases[] = {{"Pistol.weapon", 6, 0.4f}, {"Rifle.weapon", 12, 0.6f},          {"Sword.weapon", 2, 0.6f},
                 {"Axe.weapon", 1.3f, 0.6f}, {"MeleeJumpAttack.weapon", 3, 0.6f}, {"RDX.explosive", 3, 0.4f},
                 {"Metal.resource", 0, 0.4f}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(catalogue.Value<float>(c.key, Config::Range), c.range) << c.key;
        EXPECT_FLOAT_EQ(catalogue.Value<float>(c.key, Config::SpawnVisualTimer), c.spawnVisualTimer) << c.key;
    }
    const auto& melee = catalogue.Value<core::RigidBodySettings>("Sword.weapon", Config::RidgidBodySettings);
    EXPECT_TRUE(melee.RigidBodyIsKinematic);
    // The crate and the resource further down hold different constraints, 0 and 80, so neither may
    // end up with the other's record.
    EXPECT_EQ(catalogue.Value<core::RigidBodySettings>("WoodenCrate.gameObject", Config::RidgidBodySettings)
                  .RigidBodyConstraints,
              0);
    EXPECT_EQ(catalogue.Value<core::RigidBodySettings>("Metal.resource", Config::RidgidBodySettings)
                  .RigidBodyConstraints,
              80);
    EXPECT_EQ(catalogue.Value<std::string>("MeleeJumpAttack.weapon", Config::AudioName), "");
    EXPECT_FALSE(catalogue.Config("Axe.weapon").HasConfiguration(Config::AnimationLayerIndex));
    // Having no range is different from a range of 0. "Metal.resource" holds the key with the
    // value 0 in the table above, whereas this chest must not hold the key at all.
    EXPECT_FALSE(catalogue.Config("RandomMoneyLow.chest").HasConfiguration(Config::Range));
    EXPECT_TRUE(catalogue.Config("Weapon.chest").HasConfiguration(Config::Range));
}

// The animation rows and the spawn positions live in separate tables, and an item may be in one
// without the other. The droid has two sets of clips for the proton cannon but no position for it,
// while the player has a position for "Energy.weapon" but no row in the wielded table. Adding an
// item to a character therefore means deciding on each table separately.
TEST(CatalogueInheritanceTest, WieldedItemTablesHoldTheirRowsPerCharacter) {
    CatalogueScope catalogue;
    // Asks whether one of the three animation tables of a character has a row for the item. An
    // empty row would count as present too, since only the key is looked up.
    const auto has = [&](const char* character, Config table, const char* item) {
        return catalogue.Value<core::WieldedItemSettings>(character, table).AnimationOverride.contains(item);
    };
    // Asks whether the character has a spawn position for the item. The type named here has to be
    // the exact map type that the configuration stores.
    const auto held = [&](const char* character, const char* item) {
        using Placement = std::map<std::string, glm::vec3>;
        return catalogue.Value<Placement>(character, Config::SpawnPosition).contains(item);
    };
    const char* droid = "Droid.unitActor";
    const char* player = "PlayerCyberPunk.PlayerUnitActor";
    EXPECT_TRUE(has(droid, Config::WieldedItemSettings, "ProtonCannon.weapon"));
    EXPECT_TRUE(has(droid, Config::WieldedItemTriggerSettings, "ProtonCannon.weapon"));
    EXPECT_FALSE(has(droid, Config::WieldedItemIdleSettings, "ProtonCannon.weapon"));
    EXPECT_FALSE(held(droid, "ProtonCannon.weapon"));
    for (const Config table :
         {Config::WieldedItemSettings, Config::WieldedItemTriggerSettings, Config::WieldedItemIdleSettings})
        EXPECT_TRUE(has(droid, table, "SlowRifle.weapon")) << core::ToString(table);
    EXPECT_TRUE(held(droid, "SlowRifle.weapon"));
    EXPECT_FALSE(has(player, Config::WieldedItemSettings, "SlowRifle.weapon"));
    EXPECT_TRUE(held(player, "ProtonCannon.weapon"));
    EXPECT_FALSE(held(player, "MeleePunch.weapon"));
    for (const char* item : {"Energy.weapon", "EnergyTwo.weapon", "Metal.resource"}) {
        EXPECT_TRUE(held(player, item)) << item;
        EXPECT_FALSE(has(player, Config::WieldedItemSettings, item)) << item;
    }
    const auto& sword = catalogue.Value<core::WieldedItemSettings>(player, Config::WieldedItemTriggerSettings)
                            .AnimationOverride.at("Sword.weapon");
    // Must hold before front() is called, which is undefined on an empty list. The sword has five
    // trigger clips, and the checks below pin the first of them.
    ASSERT_EQ(sword.size(), 5u);
    EXPECT_EQ(sword.front().AnimationName, "FireAxeAttackOver.AnimationClip");
    EXPECT_EQ(sword.front().AnimationTrigger, "Attack");
    using Placement = std::map<std::string, glm::vec3>;
    EXPECT_EQ(catalogue.Value<Placement>("Typhon.unitActor", Config::SpawnPosition).size(), 1u);
}

// Two checks are needed for each drop. A non-null result alone would let a fallback through:
// "100.money" is not registered, yet it would find "Default.money". Comparing the names proves
// that the loot has a configuration of its own.
TEST(CatalogueDataTest, EveryCrateDropsAConfiguredTemplate) {
    CatalogueScope catalogue;
    for (const auto* crate : catalogue.provider->GetAllConfigWith(Config::LootList)) {
        for (const std::string& loot :
             crate->GetConfigurationValue<std::vector<std::string>>(Config::LootList)) {
            const auto* dropped = catalogue.provider->GetConfigFor(loot);
            // An assertion rather than an expectation, because the next line dereferences the
            // pointer.
            ASSERT_NE(dropped, nullptr) << crate->PrefabName() << " drops " << loot;
            EXPECT_EQ(dropped->PrefabName(), loot);
        }
    }
    // This chest holds the key with an empty list, so the loop above visits it without checking
    // anything. Its emptiness is therefore stated separately.
    EXPECT_TRUE(
        catalogue.Value<std::vector<std::string>>("WoodenChest.gameObject", Config::LootList).empty());
}

// Compares the key exactly, including its case. The lookup ignores case, so a name written
// "rifle.weapon" would be found, but its configuration is called "Rifle.weapon" and the comparison
// would fail.
TEST(CatalogueDataTest, AmmunitionNamesItsWeaponsByTheirExactKeys) {
    CatalogueScope catalogue;
    for (const auto* ammo : catalogue.provider->GetAllConfigWith(Config::AmmoSettings)) {
        for (const std::string& weapon :
             ammo->GetConfigurationValue<core::AmmoSettings>(Config::AmmoSettings).CompatibleWeapons) {
            const auto* found = catalogue.provider->GetConfigFor(weapon);
            ASSERT_NE(found, nullptr) << ammo->PrefabName() << " fits " << weapon;
            EXPECT_EQ(found->PrefabName(), weapon);
        }
    }
    // Being of the ammo kind does not imply ammo settings. The loop selects by setting, so it
    // passes over this configuration, and code that handles ammunition has to check for the key as
    // well.
    EXPECT_FALSE(catalogue.Config("RPGAmmo.ammo").HasConfiguration(Config::AmmoSettings));
    const auto& pistolBox = catalogue.Value<core::AmmoSettings>("PistolAmmoBox.ammo", Config::AmmoSettings);
    EXPECT_EQ(pistolBox.OrdnanceCount, 25);
    EXPECT_EQ(pistolBox.AmmoPrefab, "PistolShell.ammo");
    EXPECT_EQ(catalogue.Value<core::AmmoSettings>("Sniper_Ammo_Box.ammo", Config::AmmoSettings).OrdnanceCount,
              5000);
}

// An amount is drawn at random but must then stay fixed for the scope, or a chest could show one
// sum and pay another. The test cannot know the amount in advance, so it checks the range, the
// kind and that a second read agrees with the first.
TEST(CatalogueDataTest, ChestsDrawTheirAmountOncePerRunWithinTheirRange) {
    CatalogueScope catalogue;
    // Returns a copy of the first entry, so the two reads compared below are independent strings.
    // A chest without loot throws here instead of reading past the end.
    const auto loot = [&](const char* chest) {
        return catalogue.Value<core::ChestSettings>(chest, Config::ChestSettings).LootList.at(0);
    };
    const struct {
        const char* chest;
        int min;
        int max;  // inclusive
        const char* kind;
    } cases[] = {
        {"RandomMoneyLow.chest", 100, 199, ".money"},  {"RandomMoneyMedium.chest", 200, 399, ".money"},
        {"RandomMoneyHigh.chest", 400, 799, ".money"}, {"RandomGemsLow.chest", 1, 2, ".gems"},
        {"RandomGemsMedium.chest", 2, 4, ".gems"},     {"RandomGemsHigh.chest", 4, 8, ".gems"}};
    for (const auto& c : cases) {
        const std::string first = loot(c.chest);
        EXPECT_EQ(loot(c.chest), first) << c.chest;
        ASSERT_TRUE(first.ends_with(c.kind)) << first;
        // The conversion stops at the dot, so "150.money" gives 150. It would throw if the name
        // did not start with a number.
        const int amount = std::stoi(first);
        EXPECT_GE(amount, c.min) << c.chest;
        EXPECT_LE(amount, c.max) << c.chest;
        // The chest dialog credits the amount from the name; the name's configuration is the
        // pack of that amount when there is one ("3.gems"), else the default of its kind.
        const auto* found = catalogue.provider->GetConfigFor(first);
        ASSERT_NE(found, nullptr) << first;
        // Which branch runs depends on the draw. The medium money chest may give "200.money",
        // which is registered and must hold the value 200, or "201.money", which is not and must
        // be served by "Default.money".
        if (found->PrefabName() == first)
            EXPECT_EQ(found->GetConfigurationValue<std::int32_t>(Config::Value), amount) << first;
        else
            EXPECT_EQ(found->PrefabName(), std::string("Default") + c.kind) << first;
    }
}

// The two generators treat their upper bound differently. Money from 100 to 103 yields 100, 101
// and 102, while gems from 1 to 2 yield both 1 and 2. The callers' ranges depend on this, so
// making the two alike would shift the chest amounts.
TEST(CatalogueDataTest, RandomAmountsCoverTheirRangeAndNeverItsUpperBound) {
    // A fixed seed makes the run repeatable. With 400 draws from at most three values, missing one
    // by chance is practically impossible, so the sets can be compared for equality and not just
    // for staying in range.
    std::mt19937 random(7);
    std::set<std::string> money;
    std::set<std::string> gems;
    for (int i = 0; i < 400; ++i) {
        money.insert(GenerateRandomMoney(100, 103, random));
        gems.insert(GenerateRandomGems(1, 2, random));
    }
    EXPECT_EQ(money, (std::set<std::string>{"100.money", "101.money", "102.money"}));
    EXPECT_EQ(gems, (std::set<std::string>{"1.gems", "2.gems"}));
}

// The same key holds different record types depending on the objective, and the caller chooses the
// type to read it as. Asking for the interactive record is right for Kane, Alicia, Flyn and Cop,
// and asking for the wave record is right for "WaveObjective5.objective".
TEST(CatalogueDataTest, ObjectivesSelectTheirComponentByRecordType) {
    CatalogueScope catalogue;
    const auto& kane =
        catalogue.Value<core::InteractiveObjectiveSettings>("Kane.objective", Config::ObjectiveSettings);
    EXPECT_THAT(kane.ObjectiveDependencies, ::testing::ElementsAre("Objective1"));
    // Durations compare across units, so the expected value can be written in minutes here and in
    // seconds for Alicia, whatever unit the record stores.
    EXPECT_EQ(kane.CompletionRewardPrefabs->at("5000Case.money"), std::chrono::minutes(15));
    const auto& alicia =
        catalogue.Value<core::InteractiveObjectiveSettings>("Alicia.objective", Config::ObjectiveSettings);
    EXPECT_EQ(alicia.CompletionRewardPrefabs->at("50000Case.money"), std::chrono::seconds(5));
    const auto& flyn =
        catalogue.Value<core::InteractiveObjectiveSettings>("Flyn.objective", Config::ObjectiveSettings);
    // Having no rewards is expressed by an empty optional and not by an empty map, so readers must
    // test it before dereferencing.
    EXPECT_FALSE(flyn.CompletionRewardPrefabs.has_value());
    ASSERT_EQ(flyn.Consequences->size(), 1u);
    EXPECT_EQ(flyn.Consequences->at(0).MaxCount, 3);
    EXPECT_TRUE(
        catalogue.Value<core::InteractiveObjectiveSettings>("Cop.objective", Config::ObjectiveSettings)
            .ObjectiveDependencies.empty());

    const auto& waves =
        catalogue.Value<core::WaveObjectiveSettings>("WaveObjective5.objective", Config::ObjectiveSettings);
    // A change to the number of waves must be repeated here. The boss is checked on the last wave,
    // so a wave appended after it would also have to name this boss.
    EXPECT_EQ(waves.Waves.size(), 11u);
    EXPECT_EQ(waves.Waves.back().Boss, "SM_Chr_ZombieBoss_Brute_02.unitActor");
    // Read as the base record, as the composition does.
    EXPECT_TRUE(
        catalogue.Value<core::ObjectiveSettings>("WaveObjective5.objective", Config::ObjectiveSettings)
            .AutoStart);
}

// The kind is cut off in two spellings, all lower case and with a capital first letter. Thus
// "5.Gems" becomes "5", but "2.MONEY" comes back unchanged, as does a name of another kind such as
// "Rifle.weapon".
TEST(CatalogueInterfaceTest, CleanUpDropsTheMoneyAndGemsKinds) {
    const struct {
        const char* name;
        const char* cleaned;
    } cases[] = {{"10000Case.money", "10000Case"},
                 {"500.money", "500"},
                 {"3.gems", "3"},
                 {"5.Gems", "5"},
                 {"7.Money", "7"},
                 {"Rifle.weapon", "Rifle.weapon"},
                 {"2.MONEY", "2.MONEY"}};
    for (const auto& c : cases) EXPECT_EQ(CleanUp(c.name), c.cleaned) << c.name;
}

// The order of the steps matters, as each one builds on the text left by the one before: first the
// texts without data, then two saves, then an event that must change nothing, and last the
// statistics. The overrides are fetched once and called again after the events, which shows that
// they read the current data and not a snapshot.
TEST(CatalogueInterfaceTest, TheBigIconButtonShowsTheLatestSaveAndStatistics) {
    CatalogueScope catalogue;
    const auto& overrides = catalogue.Value<core::UIElementOverrideSettings>("BigIconLeftButton.UIElement",
                                                                             Config::UIElementOverrideConfig);
    // Uses a new blank element for each call, so a text cannot come from something an earlier call
    // left in the element.
    const auto text = [&](const char* verb) {
        tarnwell::testing::BlankUiElement element;
        return overrides.DisplayTextOverides.at(verb)(element);
    };
    // The currency sign is there before any save has arrived, while the points and gems texts stay
    // empty.
    EXPECT_EQ(text("Money"), "$");
    EXPECT_EQ(text("Points"), "");
    EXPECT_EQ(text("Gems"), "");

    // Taken from the same scope as the button, so that the events reach the instance under test.
    auto bus = catalogue.scope.Resolve<core::IEventManager>();
    // Sends a whole inventory with the chosen event. The field name and value in the payload stay
    // on money even for the gems event, so the gems text has to come from the inventory itself.
    const auto save = [&](core::EventType kind, float money, float gems) {
        auto data = std::make_shared<core::PlayerInventoryData>();
        data->Money = money;
        data->Gems = gems;
        auto payload = std::make_shared<core::PlayerInventoryDataPayload>(data, "Money", money);
        bus->TriggerEvent(kind, payload);
    };
    save(core::EventType::MoneyUpdated, 1250, 3);
    EXPECT_EQ(text("Money"), "$1250");
    EXPECT_EQ(text("Gems"), "3");
    // Sent as a gems update, yet the money text must follow too, because either event replaces the
    // save as a whole. The number is written without needless decimals: 1250 gives "$1250" and
    // 12.5 gives "$12.5".
    save(core::EventType::GemsUpdated, 12.5f, 4);
    EXPECT_EQ(text("Money"), "$12.5");
    // A statistics payload on the money event is of the wrong type. It must be ignored, leaving
    // the last good text in place, rather than be read as an inventory or clear the text.
    bus->TriggerEvent(core::EventType::MoneyUpdated, std::make_shared<core::PlayerStatisticsPayload>());
    EXPECT_EQ(text("Money"), "$12.5");

    // The statistics object has to be created by hand before points can be set on it. The points
    // text takes its value from this event and not from the inventory events above.
    auto stats = std::make_shared<core::PlayerStatisticsPayload>();
    stats->Statistics = std::make_shared<core::PlayerStatistics>();
    stats->Statistics->Points = 4200;
    bus->TriggerEvent(core::EventType::StatisticsUpdated, stats);
    EXPECT_EQ(text("Points"), "4200");
}

// Code that applies styles cannot count on a "Default" entry: the main button has no style
// overrides at all, while the rich icon button has one. Calling at() on the main button's map
// would throw. The two also differ in their drop shadow, which shows that they do not share one
// record.
TEST(CatalogueInterfaceTest, TheMainButtonHasNoDefaultStyle) {
    CatalogueScope catalogue;
    const auto& main = catalogue.Value<core::UIElementOverrideSettings>("MainButton.UIElement",
                                                                        Config::UIElementOverrideConfig);
    EXPECT_TRUE(main.DropShadow);
    EXPECT_TRUE(main.DisplayStyleOverrides.empty());
    const auto& rich = catalogue.Value<core::UIElementOverrideSettings>("ScaleableRichIconButton.UIElement",
                                                                        Config::UIElementOverrideConfig);
    EXPECT_FALSE(rich.DropShadow);
    EXPECT_EQ(rich.DisplayStyleOverrides.at("Default").BackgroundOpacity, 0.25f);
    EXPECT_EQ(rich.DisplayStyleOverrides.at("ChestItemReward").NameColor, glm::vec4(0, 0, 0, 1));
}

}  // namespace
}  // namespace tarnwell::catalogue::testing
