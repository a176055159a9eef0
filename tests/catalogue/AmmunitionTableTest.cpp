// The ammunition boxes and the explosive charge, value by value as the content tables give them.

#include "TablePins.h"

#include "core/settings/AmmoSettings.h"
#include "core/settings/PurchasableSettings.h"

#include <optional>

namespace tarnwell::catalogue::testing {
namespace {

using core::Config;

// The centre's height is half the box's height (0.1463252 / 2 = 0.0731626), so the collider's
// underside lies at the object's origin. The boxes and the explosive charge share this pin.
const ColliderPin kBoxCollider{.center = {2.235174e-8f, 0.07316259f, 0},
                               .size = {0.4923247f, 0.1463252f, 0.3210337f}};

// Holds only what differs from box to box; what they have in common is written once in the test
// body. Rows use designated initialisers, which must follow the order of declaration, so moving a
// field here means moving it in the rows too. The ordnance and the shot fields have no default: a
// row that leaves one out expects zero.
struct BoxRow {
    const char* key;
    std::int32_t value;
    // Null also means that Config::Name is left out of the expected key set. A row with a price
    // needs a name, because the store entry's name is compared with it.
    const char* name = nullptr;  // no display name
    const char* ammoPrefab = "";
    // Each row sets either this or ammoPrefab, and the one left out is expected to be an empty
    // string.
    const char* projectile = "";
    std::int32_t ordnance;
    std::vector<std::string> weapons{};
    // An empty optional means the box is not for sale, so no PurchasableSettings are expected.
    // That is different from a price of zero, which would still expect them.
    std::optional<float> price{};
    glm::vec3 shotPosition;
    float shotScale;
};

// In registration order.
const BoxRow kBoxes[] = {
    {.key = "PistolAmmoBox.ammo",
     .value = 25,
     .name = "Pistol Ammo Box",
     .ammoPrefab = "PistolShell.ammo",
     .ordnance = 25,
     .weapons = {"Pistol.weapon"},
     .price = 250,
     .shotPosition = {0, 0, 1},
     .shotScale = 2.6f},
    {.key = "Sniper_Ammo_Box.ammo",
     .value = 50,
     .projectile = "Sniper.projectile",
     .ordnance = 5000,
     .weapons = {"Sniper.weapon"},
     .shotPosition = {0, 0, 1},
     .shotScale = 2.6f},
    {.key = "RPGAmmoBox.ammo",
     .value = 3,
     .name = "RPG Box",
     .projectile = "RocketMissileFire.projectile",
     .ordnance = 3,
     .weapons = {"RPG.weapon"},
     .shotPosition = {0, 0, 1},
     .shotScale = 2.6f},
    {.key = "RifleAmmoBox.ammo",
     .value = 25,
     .name = "Rifle Shell Box",
     .ammoPrefab = "RifleShell.ammo",
     .ordnance = 25,
     .weapons = {"Rifle.weapon"},
     .price = 450,
     .shotPosition = {0, 0, 1},
     .shotScale = 2.6f},
    {.key = "ProtonShellBox.ammo",
     .value = 25,
     .name = "Proton Shell Box",
     .ammoPrefab = "ProtonShell.ammo",
     .ordnance = 25,
     .weapons = {"ProtonCannon.weapon"},
     .price = 800,
     .shotPosition = {0, 0, 1},
     .shotScale = 2.6f},
    {.key = "GrenadeLauncher_Ammo_Box.ammo",
     .value = 50,
     .projectile = "Grenade.projectile",
     .ordnance = 5000,
     .weapons = {"GrenadeLauncher.weapon"},
     .shotPosition = {0, 0, 1},
     .shotScale = 2.6f},
    {.key = "ShotgunAmmoBox.ammo",
     .value = 25,
     .name = "Shotgun Shell Box",
     .ammoPrefab = "ShotgunShell.ammo",
     .ordnance = 25,
     .weapons = {"Shotgun.weapon"},
     .price = 350,
     .shotPosition = {0, 0, 1},
     .shotScale = 2.6f},
    {.key = "Energy_Ammo_Box.ammo",
     .value = 50,
     .projectile = "EnergyTrail.projectile",
     .ordnance = 5000,
     .weapons = {"Energy.weapon", "EnergyTwo.weapon"},
     .shotPosition = {0, 0, 1},
     .shotScale = 2.6f},
};

// Builds the expected key set from the row before reading the values. Ten keys are common to the
// boxes, a name adds one and a price adds another: the pistol box ends with twelve, the RPG box
// with eleven and the sniper box with ten.
TEST(AmmunitionTableTest, EveryAmmunitionBoxHoldsItsRow) {
    CatalogueScope catalogue;
    for (const BoxRow& row : kBoxes) {
        // The same assertions run for every row, so a failure needs the key in its message to tell
        // which box it belongs to.
        SCOPED_TRACE(row.key);
        // Made afresh for each row, so that a key added for one box does not carry over to the
        // next.
        std::set<Config> keys = {Config::Range,
                                 Config::Value,
                                 Config::Audio,
                                 Config::RidgidBodySettings,
                                 Config::SpawnVisualTimer,
                                 Config::ScaleModifier,
                                 Config::AudioName,
                                 Config::ColliderSettings,
                                 Config::SnapShotSettings,
                                 Config::AmmoSettings};
        if (row.name != nullptr) {
            keys.insert(Config::Name);
            EXPECT_EQ(Read<std::string>(catalogue, row.key, Config::Name), row.name);
        }
        if (row.price) {
            keys.insert(Config::PurchasableSettings);
            const auto& store =
                Read<core::PurchasableSettings>(catalogue, row.key, Config::PurchasableSettings);
            EXPECT_EQ(store.Currency, core::Currency::Money);
            EXPECT_EQ(store.Price, *row.price);
            // The name is compared as text, so it must not be null here. The rows keep to this:
            // the four with a price all have a name.
            EXPECT_EQ(store.Name, row.name);
            // The store entry names the box's own key as the item to buy.
            EXPECT_EQ(store.PurchasableItemPrefabName, row.key);
            EXPECT_TRUE(store.Consumable);
            EXPECT_EQ(store.Quantity, 0);
            EXPECT_EQ(store.Id, "");
        }
        ExpectKeys(catalogue, row.key, keys);
        // The row's value is passed on here, whereas the test of the explosive charge leaves this
        // argument out.
        ExpectResourceBase(catalogue, row.key, 0, row.value);
        {
            // The braces end this trace after the body check, so later failures in the same row
            // are not labelled with it.
            SCOPED_TRACE("RidgidBodySettings");
            ExpectBody(Read<core::RigidBodySettings>(catalogue, row.key, Config::RidgidBodySettings),
                       kPickupBody);
        }
        EXPECT_EQ(Read<float>(catalogue, row.key, Config::ScaleModifier), 5.5f);
        EXPECT_EQ(Read<std::string>(catalogue, row.key, Config::AudioName), "collectammo.AudioClip");
        {
            SCOPED_TRACE("ColliderSettings");
            ExpectCollider(Read<core::ColliderSettings>(catalogue, row.key, Config::ColliderSettings),
                           kBoxCollider);
        }
        const auto& ammo = Read<core::AmmoSettings>(catalogue, row.key, Config::AmmoSettings);
        EXPECT_EQ(ammo.ProjectilePrefab, row.projectile);
        EXPECT_EQ(ammo.OrdnanceCount, row.ordnance);
        // Vectors compare in order, so the energy box must list Energy.weapon before
        // EnergyTwo.weapon.
        EXPECT_EQ(ammo.CompatibleWeapons, row.weapons);
        EXPECT_EQ(ammo.AmmoPrefab, row.ammoPrefab);
        // Needs no braces of its own, since the end of the loop body ends the trace.
        SCOPED_TRACE("SnapShotSettings");
        ExpectShot(Read<core::SnapShotSettings>(catalogue, row.key, Config::SnapShotSettings),
                   {.size = {0.5f, 0.5f},
                    .pivot = {0.5f, 0.5f},
                    .position = row.shotPosition,
                    .scale = glm::vec3(row.shotScale),
                    .rotation = kItemTurn});
    }
}

TEST(AmmunitionTableTest, TheExplosiveChargeHoldsItsRow) {
    CatalogueScope catalogue;
    const char* key = "RDX.explosive";
    // Sixteen keys. Unlike the ammunition boxes, the charge has no AmmoSettings, and neither a
    // name nor a store entry is in the set.
    ExpectKeys(catalogue, key,
               {Config::Range, Config::Value, Config::Audio, Config::RidgidBodySettings,
                Config::SpawnVisualTimer, Config::ScaleModifier, Config::Radius, Config::Force,
                Config::LayerMask, Config::ParticleName, Config::Nitrogen, Config::VisualIndicatorPrefabName,
                Config::SizeModifier, Config::AudioName, Config::SnapShotSettings, Config::ColliderSettings});
    ExpectResourceBase(catalogue, key, 3);
    {
        SCOPED_TRACE("RidgidBodySettings");
        ExpectBody(Read<core::RigidBodySettings>(catalogue, key, Config::RidgidBodySettings), kPickupBody);
    }
    EXPECT_EQ(Read<float>(catalogue, key, Config::ScaleModifier), 1.5f);
    EXPECT_EQ(Read<float>(catalogue, key, Config::Radius), 3);
    // The suffix matters because the comparison is exact: 3.3 as a double is not equal to the
    // float nearest to it, while 3.3f is the same float.
    EXPECT_EQ(Read<float>(catalogue, key, Config::Force), 3.3f);
    EXPECT_EQ(Read<std::string>(catalogue, key, Config::LayerMask), "Damageable");
    EXPECT_EQ(Read<std::string>(catalogue, key, Config::ParticleName), "21StylizedExplosion_Small");
    EXPECT_EQ(Read<std::int32_t>(catalogue, key, Config::Nitrogen), 3);
    // CatalogueAssetsTest lists this name among the templates that are meant to be absent, so a
    // new name here has to be changed there as well.
    EXPECT_EQ(Read<std::string>(catalogue, key, Config::VisualIndicatorPrefabName), "BasicZoneBlue");
    EXPECT_EQ(Read<float>(catalogue, key, Config::SizeModifier), 0.75f);
    EXPECT_EQ(Read<std::string>(catalogue, key, Config::AudioName), "collectammo.AudioClip");
    {
        SCOPED_TRACE("SnapShotSettings");
        // Framed like the ammunition boxes except for the scale, which is 2 here and 2.6 there.
        ExpectShot(Read<core::SnapShotSettings>(catalogue, key, Config::SnapShotSettings),
                   {.size = {0.5f, 0.5f},
                    .pivot = {0.5f, 0.5f},
                    .position = {0, 0, 1},
                    .scale = {2, 2, 2},
                    .rotation = kItemTurn});
    }
    SCOPED_TRACE("ColliderSettings");
    ExpectCollider(Read<core::ColliderSettings>(catalogue, key, Config::ColliderSettings), kBoxCollider);
}

}  // namespace
}  // namespace tarnwell::catalogue::testing
