// The registered set: its order, what the lookup finds and what it must not.

#include "CatalogueFixture.h"

#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueTable.h"
#include "core/config/CleanName.h"
#include "core/settings/GameSettings.h"
#include "core/settings/ProjectileSettings.h"

#include <gmock/gmock.h>

#include <set>

namespace tarnwell::catalogue::testing {
namespace {

using core::Config;
using ::testing::ElementsAreArray;

// The keys reaching the lookup, in registration order: the configurations' names of the
// registration list, without the floating text.
const std::vector<std::string> kRegisteredKeys = {
    "Metal.resource",
    "Timber.resource",
    "Nitrogen.resource",
    "SmallHealthPack.resource",
    "BigHealthPack.resource",
    "Coin.money",
    "Paper.money",
    "MetalCrate.gameObject",
    "WoodenCrate.gameObject",
    "AmmoCrate.gameObject",
    "CinderblockWall.gameObject",
    "PalletStack.gameObject",
    "Barricade.gameObject",
    "AmmoCrateSniper.gameObject",
    "AmmoCrateRPG.gameObject",
    "AmmoCrateGrenadeLauncher.gameObject",
    "AmmoCrateShotgun.gameObject",
    "AmmoCrateEnergy.gameObject",
    "PowerupHealth.powerup",
    "PowerupShield.powerup",
    "TutorialCrate.gameObject",
    "NitrogenCrate.gameObject",
    "WoodenChest.gameObject",
    "HealthCrate.gameObject",
    "RDX.explosive",
    "Pistol.weapon",
    "Rifle.weapon",
    "ProtonCannon.weapon",
    "SlowRifle.weapon",
    "Sniper.weapon",
    "RPG.weapon",
    "GrenadeLauncher.weapon",
    "Shotgun.weapon",
    "Energy.weapon",
    "EnergyTwo.weapon",
    "PistolAmmoBox.ammo",
    "Sniper_Ammo_Box.ammo",
    "RPGAmmoBox.ammo",
    "RifleAmmoBox.ammo",
    "ProtonShellBox.ammo",
    "GrenadeLauncher_Ammo_Box.ammo",
    "ShotgunAmmoBox.ammo",
    "Energy_Ammo_Box.ammo",
    "Default.projectile",
    "ProtonMissile.projectile",
    "Sniper.projectile",
    "RocketMissileFire.projectile",
    "Grenade.projectile",
    "Shotgun.projectile",
    "EnergyTrail.projectile",
    "WaveObjective5.objective",
    "Cop.objective",
    "Kane.objective",
    "Hectar.objective",
    "Ray.objective",
    "Flyn.objective",
    "Lucy.objective",
    "Typhon.objective",
    "Alicia.objective",
    "OrangeCube.terrain",
    "Default.terrain",
    "PlayerCyberPunk.PlayerUnitActor",
    "Droid.unitActor",
    "Cop.unitActor",
    "Flyn.unitActor",
    "Hectar.unitActor",
    "Typhon.unitActor",
    "Alicia.unitActor",
    "Lucy.unitActor",
    "Kane.unitActor",
    "Ray.unitActor",
    "EnemyShoot.playerController",
    "AutoShoot.playerController",
    "TopDown.camera",
    "Rig_TopDown.camera",
    "GameCamera.camera",
    "GameCameraBlackOut.camera",
    "LowQualityGameCamera.camera",
    "LowQualityGameCameraBlackOut.camera",
    "3DUICamera.camera",
    "MainButton.UIElement",
    "ScaleableRichIconButton.UIElement",
    "BigIconLeftButton.UIElement",
    "1.gems",
    "3.gems",
    "Default.money",
    "Default.gems",
    "Weapon.chest",
    "Empty.chest",
    "10000Case.money",
    "50000Case.money",
    "5000Case.money",
    "20000Case.money",
    "25000.money",
    "100000.money",
    "200.money",
    "500.money",
    "RandomMoneyLow.chest",
    "RandomMoneyMedium.chest",
    "RandomMoneyHigh.chest",
    "RandomGemsLow.chest",
    "RandomGemsMedium.chest",
    "RandomGemsHigh.chest",
    "Rig_FreeLook.camera",
    "MeleePunch.weapon",
    "Cleaver.weapon",
    "Axe.weapon",
    "Sword.weapon",
    "MeleeJumpAttack.weapon",
    "Game",
    "Default.enviroment",
    "PistolShell.ammo",
    "ShotgunShell.ammo",
    "RifleShell.ammo",
    "ProtonShell.ammo",
    "RPGAmmo.ammo",
    "FX_SwordSlash_Hit_01",
    "FX_SwordSlash.Particles",
    "GroundSlamYellow.Particles",
    "HealthPowerup.Collectable",
    "ShieldPowerup.Collectable",
};

// Expected after the fixed keys and in this order, since the test compares the joined list element
// by element. A new enemy class needs its key here at the matching place.
const char* const kEnemyKeys[] = {"EnemyDroid.unitActor",
                                  "EnemyHuman.unitActor",
                                  "EnemyBrute.unitActor",
                                  "Zombie_Businessman_Male_01.unitActor",
                                  "Zombie_Bellboy_Male_01.unitActor",
                                  "SM_Chr_ZombieBoss_Brute_02.unitActor"};

// The registration order has 122 entries, but resolving the whole set gives 121 of them followed
// by the enemies. The one left out is the floating text, which is reachable through its id. Adding
// a registered class means changing both counts and the key list together.
TEST(CatalogueRegistrationTest, TheLookupHoldsTheRegisteredKeysInOrderAndTheFloatingTextOnlyByItsId) {
    CatalogueScope catalogue;
    EXPECT_EQ(RegistrationOrder().size(), 122u);
    std::vector<std::string> names;
    for (const auto& config : catalogue.scope.ResolveAll<core::IPrefabConfiguration>())
        names.push_back(config->PrefabName());
    // The fixed order first; the enemies of our levels and waves after it.
    std::vector<std::string> expected = kRegisteredKeys;
    expected.insert(expected.end(), std::begin(kEnemyKeys), std::end(kEnemyKeys));
    // With the six enemy keys above, the total is 121 + 6 = 127. The size is checked apart from
    // the contents so that a wrong count shows up plainly beside the long list mismatch.
    EXPECT_EQ(names.size(), 121u + EnemyClasses().size());
    EXPECT_THAT(names, ElementsAreArray(expected));

    // The floating text has a name like the others, yet asking the provider for that name must
    // give null. Its values can be read only after resolving it by id.
    const auto floating = catalogue.scope.ResolveId<core::IPrefabConfiguration>(kFloatingTextConfigId);
    EXPECT_EQ(floating->PrefabName(), "FloatText.Visual");
    EXPECT_EQ(floating->GetConfigurationValue<glm::vec3>(Config::Offset), glm::vec3(0, 0.5f, 0));
    EXPECT_EQ(catalogue.provider->GetConfigFor("FloatText.Visual"), nullptr);
}

// Lookups ignore case, so two keys that differ only in case, such as "Rifle.weapon" and
// "rifle.weapon", would compete for the same name. The keys are therefore lowered before they go
// into the set, and insert reports false in its second member for a repeat. The table is used
// instead of the lookup because it also builds the classes that are not registered.
TEST(CatalogueRegistrationTest, KeysAreUniqueIgnoringCaseAcrossRegisteredAndUnregisteredClasses) {
    std::set<std::string> lowered;
    CatalogueScope catalogue;
    for (const auto& [className, make] : BuildCatalogueTable()) {
        const auto config = make(catalogue.scope);
        EXPECT_TRUE(lowered.insert(core::ToLowerInvariant(config->PrefabName())).second)
            << config->PrefabName();
    }
}

// Compares the resolved handles themselves, not the values behind them. If resolving built new
// objects, a reference kept from an earlier lookup would no longer belong to the object that later
// lookups return.
TEST(CatalogueRegistrationTest, ResolvingTheSameClassTwiceGivesTheOneInstance) {
    CatalogueScope catalogue;
    const auto first = catalogue.scope.ResolveAll<core::IPrefabConfiguration>();
    const auto second = catalogue.scope.ResolveAll<core::IPrefabConfiguration>();
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]);
}

// None of these kinds has a "Default" key in the registered list, so a miss has nothing to fall
// back to and must give null. Some names are near misses: "RigTopDown.camera" lacks the underscore
// of "Rig_TopDown.camera", and "FX_SwordSlash_Hit_01.Particles" adds a kind to a key that is
// registered without one.
TEST(CatalogueLookupTest, UnregisteredContentAndUnconfiguredNamesFindNothing) {
    CatalogueScope catalogue;
    for (const char* name : {"RigTopDown.camera", "Tutorial.objective", "EndPoint.objective",
                             "OfficeLevel1.objective", "WaveObjective2.objective", "Money.chest",
                             "GrenadeShell.ammo", "FX_SwordSlash_Hit_01.Particles", "Game.settings"}) {
        EXPECT_EQ(catalogue.provider->GetConfigFor(name), nullptr) << name;
    }
}

// A key without a dot has no kind and so no default to fall back to. "Games" shows that a name
// which merely begins with a registered key is not a match.
TEST(CatalogueLookupTest, KeysWithoutKindAreFoundByTheirExactNameIgnoringCase) {
    CatalogueScope catalogue;
    EXPECT_EQ(catalogue.Config("game").PrefabName(), "Game");
    EXPECT_EQ(catalogue.Config("FX_SWORDSLASH_HIT_01").PrefabName(), "FX_SwordSlash_Hit_01");
    EXPECT_EQ(catalogue.provider->GetConfigFor("Games"), nullptr);
}

// The fallback goes by the part after the dot. "200.money" is registered and would be served as
// itself, but "100.money" is not, so it gets "Default.money". "EnergyTwo.projectile" gets the
// default projectile even though "EnergyTwo.weapon" exists, because the kinds differ.
TEST(CatalogueLookupTest, KeysOfAKindFallBackToTheKindsDefault) {
    CatalogueScope catalogue;
    const struct {
        const char* name;
        const char* served;
    } cases[] = {
        {"GreenSmallFire.projectile", "Default.projectile"},
        {"EnergyTwo.projectile", "Default.projectile"},
        {"100.money", "Default.money"},
        {"600.money", "Default.money"},
        {"7.gems", "Default.gems"},
        {"Street.terrain", "Default.terrain"},
        {"Office.enviroment", "Default.enviroment"},
    };
    for (const auto& c : cases) EXPECT_EQ(catalogue.Config(c.name).PrefabName(), c.served) << c.name;

    // Reads through the unregistered name, so these are the numbers of "Default.projectile".
    // Changing that default changes the shots of every projectile name that falls back to it.
    const auto& shot =
        catalogue.Value<core::ProjectileSettings>("GreenSmallFire.projectile", Config::ProjectileSettings);
    EXPECT_EQ(shot.Speed, 5);
    EXPECT_EQ(shot.Damage, 10);
    EXPECT_FLOAT_EQ(shot.LifeTime, 1.2f);
    EXPECT_EQ(shot.Instances, 1);
}

// The store's list is made by filtering on a setting, not by naming items, so giving a weapon
// purchasable settings puts it on sale. "Sniper.weapon" and "RPG.weapon" are registered but
// missing here. The order follows the registered keys, which is why the weapons come before the
// ammunition boxes.
TEST(CatalogueLookupTest, TheStoreListsTheSoldFirearmsAndBoxesInRegistrationOrder) {
    CatalogueScope catalogue;
    std::vector<std::string> sold;
    for (const auto* config : catalogue.provider->GetAllConfigWith(Config::PurchasableSettings))
        sold.push_back(config->PrefabName());
    EXPECT_THAT(sold, ElementsAreArray({"Pistol.weapon", "Rifle.weapon", "ProtonCannon.weapon",
                                        "Shotgun.weapon", "PistolAmmoBox.ammo", "RifleAmmoBox.ammo",
                                        "ProtonShellBox.ammo", "ShotgunAmmoBox.ammo"}));
}

TEST(CatalogueGameSettingsTest, TheLowQualityDeviceGetsTheUnlitShader) {
    for (const bool lowQuality : {true, false}) {
        // A new scope is needed for each pass, because the device quality is passed in when the
        // scope is built and a scope keeps handing out the same configuration instances. The
        // sprite sizes are checked in both passes, as they must not depend on the quality.
        CatalogueScope catalogue(lowQuality);
        const auto& settings = catalogue.Value<core::GameSettings>("Game", Config::GameSettings);
        EXPECT_EQ(settings.DefaultShaderOverride, lowQuality ? "Unlit" : "");
        EXPECT_EQ(settings.SmallSpriteResolution, 512);
        EXPECT_EQ(settings.LargeSpriteResolution, 456);
    }
}

// The thresholds are exclusive: 1000 points still earn just the first rank, and 1001 earn the
// second. The cases sit on both sides of a limit so that a change from greater to greater-or-equal
// fails at once.
TEST(CatalogueGameSettingsTest, AchievementsAreEarnedAboveTheirThresholds) {
    CatalogueScope catalogue;
    const auto& achievements = catalogue.Value<core::GameSettings>("Game", Config::GameSettings).Achievements;
    ASSERT_EQ(achievements.size(), 8u);
    const struct {
        std::int32_t points;
        std::size_t earned;  // the first ranks, in order
    } cases[] = {{0, 0}, {1, 1}, {1000, 1}, {1001, 2}, {6000, 6}, {6001, 7}, {10000, 7}, {10001, 8}};
    // The earned ranks must form an unbroken run from the front. With 6000 points the count is 6,
    // so indices 0 to 5 must be achieved and 6 and 7 must not.
    for (const auto& c : cases) {
        core::PlayerStatistics stats;
        stats.Points = c.points;
        for (std::size_t i = 0; i < achievements.size(); ++i)
            EXPECT_EQ(achievements[i].IsAchieved(stats), i < c.earned)
                << achievements[i].Name << " at " << c.points;
    }
    EXPECT_EQ(achievements[1].Name, "Cadet");
    EXPECT_EQ(achievements[1].Description, "Gain 1,000 points or more");
    EXPECT_EQ(achievements[1].Group, "Rank");
    EXPECT_EQ(achievements[1].Rank, 2);
}

// Success and Error have no entry, so code that shows feedback has to check for the result first:
// at() throws for a missing key. The size check makes a newly added result fail here until the
// expected count is raised.
TEST(CatalogueGameSettingsTest, FeedbackCoversTheListedResultsOnly) {
    CatalogueScope catalogue;
    const auto& feedback = catalogue.Value<core::GameSettings>("Game", Config::GameSettings).FeedbackText;
    EXPECT_EQ(feedback.size(), 8u);
    EXPECT_FALSE(feedback.contains(core::InteractionResult::Success));
    EXPECT_FALSE(feedback.contains(core::InteractionResult::Error));
    EXPECT_EQ(feedback.at(core::InteractionResult::InsuficientFunds).Title(), "Insufficient ZQ Money!");
    EXPECT_EQ(feedback.at(core::InteractionResult::AlreadyOwned).Message(),
              "You already own this item. Go to the InventoryData screen to equip it.");
}

}  // namespace
}  // namespace tarnwell::catalogue::testing
