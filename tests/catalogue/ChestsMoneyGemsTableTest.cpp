// The chests, money and gems, value by value as the content tables give them.

#include "TablePins.h"

#include "core/saves/Currency.h"
#include "core/settings/ChestSettings.h"
#include "core/settings/CollectableSettings.h"

#include <optional>

namespace tarnwell::catalogue::testing {
namespace {

using core::Config;

// Chests with a resource base pass the amount 1, while a money or gems row passes its own, such as
// 200 for 200.money. The argument before it stays 0 for all of them. The body trace opens after
// the first check, so it labels only failures of the body.
void ExpectResourceBaseOfValue(const CatalogueScope& catalogue, const char* key, std::int32_t value) {
    ExpectResourceBase(catalogue, key, 0, value);
    SCOPED_TRACE("RidgidBodySettings");
    ExpectBody(Read<core::RigidBodySettings>(catalogue, key, Config::RidgidBodySettings), kPickupBody);
}

// Shared by two tables: the chest test compares each chest with it, and MoneyRow takes it as the
// default collider. A change here therefore also moves what Default.money, Default.gems and
// Paper.money expect; Coin.money names a collider of its own.
const ColliderPin kChestCollider{.center = {0, 0.04149999f, 0},
                                 .size = {0.5299259f, 0.08299999f, 0.2352696f}};

// Designated initialisers have to follow the order of these members, and a member left out takes
// the default written here, so a row names just what sets its chest apart.
struct ChestRow {
    const char* key;
    const char* title;
    // False for the three money chests: kResourceBaseKeys then stays out of their expected keys
    // and the base is not read. The gem chests keep it.
    bool resourceBase = true;
    std::vector<std::string> loot{};  // empty: one drawn name, checked by its own test
};

// The order of loot counts, since the lists are compared as vectors. Weapon.chest starts with the
// rifle and Empty.chest with the grenade launcher, so the two lists are not interchangeable
// although they hold the same three names.
const ChestRow kChests[] = {
    {.key = "Weapon.chest",
     .title = "Weapon Chest!",
     .loot = {"Rifle.weapon", "GrenadeLauncher.weapon", "RPG.weapon"}},
    {.key = "Empty.chest",
     .title = "Empty Chest!",
     .loot = {"GrenadeLauncher.weapon", "Rifle.weapon", "RPG.weapon"}},
    {.key = "RandomMoneyLow.chest", .title = "Small Money Chest!", .resourceBase = false},
    {.key = "RandomMoneyMedium.chest", .title = "Medium Money Chest!", .resourceBase = false},
    {.key = "RandomMoneyHigh.chest", .title = "Big Money Chest!", .resourceBase = false},
    {.key = "RandomGemsLow.chest", .title = "Small Gems Chest!"},
    {.key = "RandomGemsMedium.chest", .title = "Medium Gems Chest!"},
    {.key = "RandomGemsHigh.chest", .title = "Big Gems Chest!"},
};

TEST(ChestsMoneyGemsTableTest, EveryChestHoldsItsRow) {
    CatalogueScope catalogue;
    for (const ChestRow& row : kChests) {
        SCOPED_TRACE(row.key);
        std::set<Config> keys = {Config::PrefabName,       Config::ScaleModifier, Config::AudioName,
                                 Config::ColliderSettings, Config::ChestSettings, Config::SnapShotSettings};
        if (row.resourceBase) {
            keys.insert(kResourceBaseKeys.begin(), kResourceBaseKeys.end());
            ExpectResourceBaseOfValue(catalogue, row.key, 1);
        }
        ExpectKeys(catalogue, row.key, keys);
        EXPECT_EQ(Read<std::string>(catalogue, row.key, Config::PrefabName), row.title);
        EXPECT_EQ(Read<float>(catalogue, row.key, Config::ScaleModifier), 1.5f);
        EXPECT_EQ(Read<std::string>(catalogue, row.key, Config::AudioName), "collectcoin.AudioClip");
        {
            SCOPED_TRACE("ColliderSettings");
            ExpectCollider(Read<core::ColliderSettings>(catalogue, row.key, Config::ColliderSettings),
                           kChestCollider);
        }
        const auto& chest = Read<core::ChestSettings>(catalogue, row.key, Config::ChestSettings);
        EXPECT_EQ(chest.ChestOpenType, core::ChestOpenType::InstantOpen);
        EXPECT_TRUE(chest.IsBonusEnabled);
        EXPECT_EQ(chest.BackgroundParticleFx, "");
        // A row without loot can pin just the count here; the test of the random chests takes the
        // drawn name apart.
        if (row.loot.empty())
            EXPECT_EQ(chest.LootList.size(), 1u);
        else
            EXPECT_EQ(chest.LootList, row.loot);
        SCOPED_TRACE("SnapShotSettings");
        ExpectShot(Read<core::SnapShotSettings>(catalogue, row.key, Config::SnapShotSettings),
                   {.size = {1.5f, 1.5f},
                    .pivot = {0, 0},
                    .position = {0, 0, 10},
                    .scale = {1, 1, 1},
                    .rotation = {7, 215, 4},
                    .shader = kLit});
    }
    // An unconfigured chest name gives null, unlike 100.money, which is served by Default.money.
    // Code that looks up a chest by name has to be ready for that.
    EXPECT_EQ(catalogue.provider->GetConfigFor("Money.chest"), nullptr);
}

// The money chests draw "<n>.money" from [min, max); the gem chests, the amount being ours to
// choose, "<n>.gems" that the chest dialog credits.
TEST(ChestsMoneyGemsTableTest, RandomChestsHoldOneNameOfTheirKindWithinTheirRange) {
    CatalogueScope catalogue;
    // With both bounds inclusive, 199 passes for RandomMoneyLow.chest and 200 fails, while 200 is
    // already the lowest amount for RandomMoneyMedium.chest. The gem ranges do touch: 2 fits both
    // the low and the medium chest, 4 both the medium and the high one.
    const struct {
        const char* key;
        int min;
        int max;  // inclusive
        const char* kind;
    } rows[] = {
        {"RandomMoneyLow.chest", 100, 199, ".money"},  {"RandomMoneyMedium.chest", 200, 399, ".money"},
        {"RandomMoneyHigh.chest", 400, 799, ".money"}, {"RandomGemsLow.chest", 1, 2, ".gems"},
        {"RandomGemsMedium.chest", 2, 4, ".gems"},     {"RandomGemsHigh.chest", 4, 8, ".gems"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key);
        const auto& loot = Read<core::ChestSettings>(catalogue, row.key, Config::ChestSettings).LootList;
        // ASSERT ends the test here, before loot[0] could read past the end of an empty list.
        ASSERT_EQ(loot.size(), 1u);
        const std::string& name = loot[0];
        // Splits at the first dot: "150.money" gives the digits "150" and, from their length on,
        // the kind ".money". Without a dot, find returns npos and substr takes the whole name, so
        // either the digit check or the comparison of the kind fails.
        const std::string digits = name.substr(0, name.find('.'));
        // These two checks have to come before std::stoi, which throws on text without a leading
        // number and would accept "12x" as 12. As ASSERTs they end the test with the name in the
        // message instead of an exception.
        ASSERT_FALSE(digits.empty()) << name;
        ASSERT_EQ(digits.find_first_not_of("0123456789"), std::string::npos) << name;
        EXPECT_EQ(name.substr(digits.size()), row.kind) << name;
        EXPECT_GE(std::stoi(digits), row.min) << name;
        EXPECT_LE(std::stoi(digits), row.max) << name;
    }
}

// Picks the pair of effects a row expects in CollectableSettings. None means that the key itself
// is not expected, as for 25000.money.
enum class Burst { None, Coins, Notes };

// An optional or pointer member left unset means that its configuration key is not expected and
// its value not read. 25000.money thus expects kResourceBaseKeys plus Currency, while
// 5000Case.money also expects Name, SpawnRotation and CollectableSettings.
struct MoneyRow {
    const char* key;
    std::int32_t value = 1;
    std::optional<core::Currency> currency{};
    const char* name = nullptr;
    const char* prefabName = nullptr;
    bool caseRotation = false;
    const char* audioName = nullptr;  // with ScaleModifier 1.5 and a collider
    ColliderPin collider = kChestCollider;
    Burst burst = Burst::None;
    std::optional<ShotPin> shot{};
};

// Differs from kPickupShot in its position alone, 0.2 lower on y. Both leave out the shader, so
// ShotPin's own default is expected.
const ShotPin kPackShot{.size = {0.5f, 0.5f},
                        .pivot = {0.5f, 0.5f},
                        .position = {0, -0.2f, 1},
                        .scale = {2, 2, 2},
                        .rotation = kItemTurn};
const ShotPin kPickupShot{.size = {0.5f, 0.5f},
                          .pivot = {0.5f, 0.5f},
                          .position = {0, 0, 1},
                          .scale = {2, 2, 2},
                          .rotation = kItemTurn};
// Used by Default.gems and 1.gems. The row for 3.gems repeats these values with x moved to 0.2, so
// a change here has to be weighed for that row as well.
const ShotPin kGemShot{.size = {0.5f, 0.5f},
                       .position = {0, -0.25f, 2},
                       .scale = {3, 3, 3},
                       .rotation = kItemTurn,
                       .shader = kLit};

const MoneyRow kMoney[] = {
    {.key = "Default.money",
     .audioName = "collectcoin.AudioClip",
     .shot = ShotPin{.size = {0.5f, 0.5f},
                     .position = {0, -0.15f, 2},
                     .scale = {3, 3, 3},
                     .rotation = kItemTurn,
                     .shader = kLit}},
    {.key = "Default.gems", .audioName = "collectcoin.AudioClip", .shot = kGemShot},
    {.key = "Coin.money",
     .audioName = "collectcoin.AudioClip",
     .collider = {.center = {2.235174e-08f, 0.07316259f, 0}, .size = {0.4923247f, 0.1463252f, 0.3210337f}},
     .shot = kPickupShot},
    {.key = "Paper.money", .audioName = "collectcash.AudioClip", .shot = kPickupShot},
    {.key = "200.money",
     .value = 200,
     .currency = core::Currency::Money,
     .burst = Burst::Coins,
     .shot = kPackShot},
    {.key = "500.money",
     .value = 500,
     .currency = core::Currency::Money,
     .burst = Burst::Coins,
     .shot = kPackShot},
    {.key = "5000Case.money",
     .value = 5000,
     .currency = core::Currency::Money,
     .name = "$5,000",
     .caseRotation = true,
     .burst = Burst::Notes},
    {.key = "10000Case.money",
     .value = 10000,
     .currency = core::Currency::Money,
     .name = "$10,000",
     .caseRotation = true,
     .burst = Burst::Notes},
    {.key = "20000Case.money",
     .value = 20000,
     .currency = core::Currency::Money,
     .name = "$20,000",
     .caseRotation = true,
     .burst = Burst::Notes},
    {.key = "25000.money", .value = 25000, .currency = core::Currency::Money},
    {.key = "50000Case.money",
     .value = 50000,
     .currency = core::Currency::Money,
     .name = "$50,000",
     .caseRotation = true,
     .burst = Burst::Notes},
    {.key = "100000.money", .value = 100000, .currency = core::Currency::Money},
    {.key = "1.gems",
     .value = 1,
     .currency = core::Currency::Gems,
     .prefabName = "1 Gem",
     .burst = Burst::Coins,
     .shot = kGemShot},
    {.key = "3.gems",
     .value = 3,
     .currency = core::Currency::Gems,
     .prefabName = "3 Gems",
     .burst = Burst::Coins,
     .shot = ShotPin{.size = {0.5f, 0.5f},
                     .position = {0.2f, -0.25f, 2},
                     .scale = {3, 3, 3},
                     .rotation = kItemTurn,
                     .shader = kLit}},
};

TEST(ChestsMoneyGemsTableTest, EveryMoneyAndGemsKeyHoldsItsRow) {
    CatalogueScope catalogue;
    for (const MoneyRow& row : kMoney) {
        SCOPED_TRACE(row.key);
        // Grows with each branch below and goes to ExpectKeys last, so a key whose value is
        // checked is also a key expected to be present.
        std::set<Config> keys = kResourceBaseKeys;
        ExpectResourceBaseOfValue(catalogue, row.key, row.value);
        if (row.currency) {
            keys.insert(Config::Currency);
            EXPECT_EQ(Read<core::Currency>(catalogue, row.key, Config::Currency), *row.currency);
        }
        if (row.name != nullptr) {
            keys.insert(Config::Name);
            EXPECT_EQ(Read<std::string>(catalogue, row.key, Config::Name), row.name);
        }
        if (row.prefabName != nullptr) {
            keys.insert(Config::PrefabName);
            EXPECT_EQ(Read<std::string>(catalogue, row.key, Config::PrefabName), row.prefabName);
        }
        if (row.caseRotation) {
            keys.insert(Config::SpawnRotation);
            EXPECT_EQ(Read<glm::vec3>(catalogue, row.key, Config::SpawnRotation), glm::vec3(0, 120, 0));
        }
        if (row.audioName != nullptr) {
            keys.insert({Config::ScaleModifier, Config::AudioName, Config::ColliderSettings});
            EXPECT_EQ(Read<float>(catalogue, row.key, Config::ScaleModifier), 1.5f);
            EXPECT_EQ(Read<std::string>(catalogue, row.key, Config::AudioName), row.audioName);
            SCOPED_TRACE("ColliderSettings");
            ExpectCollider(Read<core::ColliderSettings>(catalogue, row.key, Config::ColliderSettings),
                           row.collider);
        }
        if (row.burst != Burst::None) {
            keys.insert(Config::CollectableSettings);
            const auto& collect =
                Read<core::CollectableSettings>(catalogue, row.key, Config::CollectableSettings);
            // None was ruled out above, so one bool decides both effect names. The collect sound
            // does not follow it: the Notes rows expect the coin clip too.
            const bool coins = row.burst == Burst::Coins;
            EXPECT_EQ(collect.CollectSpecialEffectPrefabName,
                      coins ? "FX_Money_Coins_Burst_02.Particles" : "FX_Money_Notes_Burst_02.Particles");
            EXPECT_EQ(collect.SpecialEffectPrefabName,
                      coins ? "SparkleYellow.Particles" : "RewardRing.Particles");
            EXPECT_EQ(collect.CollectSpecialEffectScale, 1);
            EXPECT_EQ(collect.CollectSoundEffect, "collectcoin.AudioClip");
            EXPECT_EQ(collect.HealthValue, 0);
            EXPECT_EQ(collect.AmmoValue, 0);
            EXPECT_EQ(collect.ShieldValue, 0);
            EXPECT_EQ(collect.BonusEffectPrefabName, "");
            // The quaternion takes w first, so this is the identity: the effect is expected
            // without a turn of its own.
            EXPECT_EQ(collect.CollectSpecialEffectRotation, glm::quat(1, 0, 0, 0));
        }
        if (row.shot) {
            keys.insert(Config::SnapShotSettings);
            SCOPED_TRACE("SnapShotSettings");
            ExpectShot(Read<core::SnapShotSettings>(catalogue, row.key, Config::SnapShotSettings), *row.shot);
        }
        ExpectKeys(catalogue, row.key, keys);
    }
}

TEST(ChestsMoneyGemsTableTest, MoneyAndGemsWithoutTheirOwnConfigurationGetTheirKindDefault) {
    CatalogueScope catalogue;
    // The first element spells out std::pair so that the type of the list can be deduced; the
    // other braced pairs are converted to it. 100.money and 600.money have no row in kMoney,
    // unlike 200.money and 500.money.
    for (const auto& [name, served] : {std::pair{"100.money", "Default.money"},
                                       {"600.money", "Default.money"},
                                       {"7.gems", "Default.gems"}}) {
        const auto* found = catalogue.provider->GetConfigFor(name);
        // Has to be an ASSERT, as the next line goes through the pointer.
        ASSERT_NE(found, nullptr) << name;
        // The prefab name tells which configuration answered: 7.gems has to come back as
        // Default.gems, not under the name asked for.
        EXPECT_EQ(found->PrefabName(), served) << name;
    }
}

}  // namespace
}  // namespace tarnwell::catalogue::testing
