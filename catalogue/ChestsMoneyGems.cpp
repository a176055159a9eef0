// The reward chests, the money and gem pickups and packs.

#include "catalogue/ChestsMoneyGems.h"

#include "catalogue/CatalogueTable.h"
#include "catalogue/CommonResource.h"
#include "catalogue/Values.h"

#include "core/saves/Currency.h"
#include "core/settings/ChestSettings.h"
#include "core/settings/CollectableSettings.h"

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace tarnwell::catalogue {

std::string GenerateRandomMoney(int min, int max, std::mt19937& random) {
    return std::to_string(std::uniform_int_distribution<int>(min, max - 1)(random)) + ".money";
}

std::string GenerateRandomGems(int min, int max, std::mt19937& random) {
    return std::to_string(std::uniform_int_distribution<int>(min, max)(random)) + ".gems";
}

namespace {

std::mt19937 FreshRandom() {
    std::random_device seed;
    return std::mt19937(seed());
}

using LootDraw = std::function<std::vector<std::string>()>;

struct Chest {
    const char* className;
    const char* key;
    const char* title;
    bool onResourceBase;  // the random money chests carry no base values
    LootDraw loot;
};

const std::array<Chest, 8> kChests = {{
    {"WeaponChestConfig", "Weapon.chest", "Weapon Chest!", true,
     [] {
         return std::vector<std::string>{"Rifle.weapon", "GrenadeLauncher.weapon", "RPG.weapon"};
     }},
    {"EmptyChestConfig", "Empty.chest", "Empty Chest!", true,
     [] {
         return std::vector<std::string>{"GrenadeLauncher.weapon", "Rifle.weapon", "RPG.weapon"};
     }},
    {"RandomMoneyLowChestConfig", "RandomMoneyLow.chest", "Small Money Chest!", false,
     [] {
         auto random = FreshRandom();
         return std::vector<std::string>{GenerateRandomMoney(100, 200, random)};
     }},
    {"RandomMoneyMediumChestConfig", "RandomMoneyMedium.chest", "Medium Money Chest!", false,
     [] {
         auto random = FreshRandom();
         return std::vector<std::string>{GenerateRandomMoney(200, 400, random)};
     }},
    {"RandomMoneyHighChestConfig", "RandomMoneyHigh.chest", "Big Money Chest!", false,
     [] {
         auto random = FreshRandom();
         return std::vector<std::string>{GenerateRandomMoney(400, 800, random)};
     }},
    // Gem chests pay gems the chest dialog can credit ("<n>.gems"), drawn once per run like money.
    {"RandomGemsLowChestConfig", "RandomGemsLow.chest", "Small Gems Chest!", true,
     [] {
         auto random = FreshRandom();
         return std::vector<std::string>{GenerateRandomGems(1, 2, random)};
     }},
    {"RandomGemsMediumChestConfig", "RandomGemsMedium.chest", "Medium Gems Chest!", true,
     [] {
         auto random = FreshRandom();
         return std::vector<std::string>{GenerateRandomGems(2, 4, random)};
     }},
    {"RandomGemsHighChestConfig", "RandomGemsHigh.chest", "Big Gems Chest!", true,
     [] {
         auto random = FreshRandom();
         return std::vector<std::string>{GenerateRandomGems(4, 8, random)};
     }},
}};

ConfigurationPtr MakeChest(const Chest& row) {
    auto c = row.onResourceBase ? CommonResource(row.key) : MakeConfiguration(row.key);
    core::ChestSettings chest;
    chest.ChestOpenType = core::ChestOpenType::InstantOpen;
    chest.IsBonusEnabled = true;
    chest.LootList = row.loot();
    auto shot = Snapshot({1.5f, 1.5f}, {0, 0}, 600, {0, 0, 10}, vec3(1), {7, 215, 4}, kSimpleLitShader);
    c->Add(Config::PrefabName, row.title)
        .Add(Config::ScaleModifier, 1.5f)
        .Add(Config::AudioName, "collectcoin.AudioClip")
        .Add(Config::ColliderSettings, Box({0, 0.04149999f, 0}, {0.5299259f, 0.08299999f, 0.2352696f}))
        .Add(Config::ChestSettings, chest)
        .Add(Config::SnapShotSettings, shot);
    return c;
}

enum class Burst { None, Coins, Notes };

struct Money {
    const char* className;
    const char* key;
    std::optional<std::int32_t> value;  // unset: the base's 1
    std::optional<core::Currency> currency;
    const char* name;        // Name, "" unset
    const char* prefabName;  // PrefabName, "" unset
    bool caseRotation;       // SpawnRotation (0, 120, 0)
    const char* audioName;   // with ScaleModifier 1.5 and a collider; "" none of them
    bool coinCollider;
    Burst burst;
    std::optional<core::SnapShotSettings> shot;
};

core::SnapShotSettings PackShot(vec2 pivot, vec3 position, vec3 scale, const char* shader) {
    return Snapshot({0.5f, 0.5f}, pivot, 600, position, scale, kItemShotRotation, shader);
}

const std::array<Money, 14> kMoney = {{
    {"DefaultMoneyConfig", "Default.money", std::nullopt, std::nullopt, "", "", false,
     "collectcoin.AudioClip", false, Burst::None,
     PackShot({0, 0}, {0, -0.15f, 2}, vec3(3), kSimpleLitShader)},
    {"DefaultGemsConfig", "Default.gems", std::nullopt, std::nullopt, "", "", false, "collectcoin.AudioClip",
     false, Burst::None, PackShot({0, 0}, {0, -0.25f, 2}, vec3(3), kSimpleLitShader)},
    {"CoinMoneyConfig", "Coin.money", std::nullopt, std::nullopt, "", "", false, "collectcoin.AudioClip",
     true, Burst::None, PackShot({0.5f, 0.5f}, {0, 0, 1}, vec3(2), "")},
    {"PaperMoneyConfig", "Paper.money", std::nullopt, std::nullopt, "", "", false, "collectcash.AudioClip",
     false, Burst::None, PackShot({0.5f, 0.5f}, {0, 0, 1}, vec3(2), "")},
    {"TwoHundredMoneyConfig", "200.money", 200, core::Currency::Money, "", "", false, "", false, Burst::Coins,
     PackShot({0.5f, 0.5f}, {0, -0.2f, 1}, vec3(2), "")},
    {"FiveHundredMoneyConfig", "500.money", 500, core::Currency::Money, "", "", false, "", false,
     Burst::Coins, PackShot({0.5f, 0.5f}, {0, -0.2f, 1}, vec3(2), "")},
    {"FiveKMoneyConfig", "5000Case.money", 5000, core::Currency::Money, "$5,000", "", true, "", false,
     Burst::Notes, std::nullopt},
    {"TenKMoneyConfig", "10000Case.money", 10000, core::Currency::Money, "$10,000", "", true, "", false,
     Burst::Notes, std::nullopt},
    {"TwentyKMoneyConfig", "20000Case.money", 20000, core::Currency::Money, "$20,000", "", true, "", false,
     Burst::Notes, std::nullopt},
    {"TwentyFiveKMoneyConfig", "25000.money", 25000, core::Currency::Money, "", "", false, "", false,
     Burst::None, std::nullopt},
    {"FiftyKMoneyConfig", "50000Case.money", 50000, core::Currency::Money, "$50,000", "", true, "", false,
     Burst::Notes, std::nullopt},
    {"OneHundredKMoneyConfig", "100000.money", 100000, core::Currency::Money, "", "", false, "", false,
     Burst::None, std::nullopt},
    {"OneGemsConfig", "1.gems", 1, core::Currency::Gems, "", "1 Gem", false, "", false, Burst::Coins,
     PackShot({0, 0}, {0, -0.25f, 2}, vec3(3), kSimpleLitShader)},
    {"ThreeGemsConfig", "3.gems", 3, core::Currency::Gems, "", "3 Gems", false, "", false, Burst::Coins,
     PackShot({0, 0}, {0.2f, -0.25f, 2}, vec3(3), kSimpleLitShader)},
}};

core::CollectableSettings BurstEffect(Burst burst) {
    core::CollectableSettings collect;
    collect.CollectSpecialEffectScale = 1;
    collect.CollectSoundEffect = "collectcoin.AudioClip";
    collect.CollectSpecialEffectPrefabName =
        burst == Burst::Coins ? "FX_Money_Coins_Burst_02.Particles" : "FX_Money_Notes_Burst_02.Particles";
    collect.SpecialEffectPrefabName =
        burst == Burst::Coins ? "SparkleYellow.Particles" : "RewardRing.Particles";
    return collect;
}

ConfigurationPtr MakeMoney(const Money& row) {
    auto c = CommonResource(row.key);
    if (row.value)
        c->Add(Config::Value, *row.value);
    if (row.currency)
        c->Add(Config::Currency, *row.currency);
    if (*row.name != '\0')
        c->Add(Config::Name, row.name);
    if (*row.prefabName != '\0')
        c->Add(Config::PrefabName, row.prefabName);
    if (row.caseRotation)
        c->Add(Config::SpawnRotation, vec3(0, 120, 0));
    if (*row.audioName != '\0') {
        const auto collider = row.coinCollider
                                  ? Box({2.235174e-08f, 0.07316259f, 0}, {0.4923247f, 0.1463252f, 0.3210337f})
                                  : Box({0, 0.04149999f, 0}, {0.5299259f, 0.08299999f, 0.2352696f});
        c->Add(Config::ScaleModifier, 1.5f)
            .Add(Config::AudioName, row.audioName)
            .Add(Config::ColliderSettings, collider);
    }
    if (row.burst != Burst::None)
        c->Add(Config::CollectableSettings, BurstEffect(row.burst));
    if (row.shot)
        c->Add(Config::SnapShotSettings, *row.shot);
    return c;
}

}  // namespace

void AddChestsMoneyGems(CatalogueTable& table) {
    AddRows(table, kChests, MakeChest);
    AddRows(table, kMoney, MakeMoney);
}

}  // namespace tarnwell::catalogue
