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

// Draws random reward keys and builds the configurations of chests and of money and gem pickups.
// The content lies in two tables, and AddChestsMoneyGems pairs each with the function that turns
// one row into a configuration. Random amounts travel as text inside a key, such as "150.money". A
// chest row holds a function in place of a finished list, so its loot is drawn when the chest is
// made and not when the table is set up. The two public draws use the caller's random engine,
// while the chests seed a new one for each draw.
std::string GenerateRandomMoney(int min, int max, std::mt19937& random) {
    // The distribution includes both of its ends, so max - 1 keeps max itself out: 100 and 200
    // give "100.money" to "199.money". The minimum must be below the maximum, since an empty range
    // is undefined behaviour.
    return std::to_string(std::uniform_int_distribution<int>(min, max - 1)(random)) + ".money";
}

std::string GenerateRandomGems(int min, int max, std::mt19937& random) {
    // Unlike money, the upper end can be drawn. With 1 and 2 the result is "1.gems" or "2.gems";
    // leaving out the maximum would fix the small chest at one gem. Here both ends may be equal.
    return std::to_string(std::uniform_int_distribution<int>(min, max)(random)) + ".gems";
}

namespace {

// Seeded from the system's random device, so draws are not meant to be repeatable. Code that needs
// a repeatable result can pass its own engine to the Generate functions.
std::mt19937 FreshRandom() {
    std::random_device seed;
    return std::mt19937(seed());
}

using LootDraw = std::function<std::vector<std::string>()>;

// One amount each, drawn afresh: each chest's configuration is built once per run.
std::vector<std::string> RandomMoney(int min, int max) {
    // The engine is local to the call and shares no state with other chests. The result is a list
    // of one key, because a chest's loot is a list.
    auto random = FreshRandom();
    return {GenerateRandomMoney(min, max, random)};
}

std::vector<std::string> RandomGems(int min, int max) {
    auto random = FreshRandom();
    return {GenerateRandomGems(min, max, random)};
}

struct Chest {
    const char* className = "";
    const char* key = "";
    // Stored as the chest's PrefabName, not as a separate display text.
    const char* title = "";
    bool onResourceBase = true;  // the random money chests carry no base values
    // Must be set in each row: MakeChest calls it without a check, and calling an empty
    // std::function throws.
    LootDraw loot{};
};

const std::array<Chest, 8> kChests = {{
    {.className = "WeaponChestConfig",
     .key = "Weapon.chest",
     .title = "Weapon Chest!",
     .loot =
         [] {
             // A fixed list, wrapped in a lambda so that it fits the same field as the random
             // draws.
             return std::vector<std::string>{"Rifle.weapon", "GrenadeLauncher.weapon", "RPG.weapon"};
         }},
    {.className = "EmptyChestConfig",
     .key = "Empty.chest",
     .title = "Empty Chest!",
     .loot =
         [] {
             return std::vector<std::string>{"GrenadeLauncher.weapon", "Rifle.weapon", "RPG.weapon"};
         }},
    {.className = "RandomMoneyLowChestConfig",
     .key = "RandomMoneyLow.chest",
     .title = "Small Money Chest!",
     .onResourceBase = false,
     .loot = [] { return RandomMoney(100, 200); }},
    {.className = "RandomMoneyMediumChestConfig",
     .key = "RandomMoneyMedium.chest",
     .title = "Medium Money Chest!",
     .onResourceBase = false,
     .loot = [] { return RandomMoney(200, 400); }},
    {.className = "RandomMoneyHighChestConfig",
     .key = "RandomMoneyHigh.chest",
     .title = "Big Money Chest!",
     .onResourceBase = false,
     .loot = [] { return RandomMoney(400, 800); }},
    // Gem chests pay gems the chest dialog can credit ("<n>.gems"), drawn once per run like money.
    {.className = "RandomGemsLowChestConfig",
     .key = "RandomGemsLow.chest",
     .title = "Small Gems Chest!",
     .loot = [] { return RandomGems(1, 2); }},
    {.className = "RandomGemsMediumChestConfig",
     .key = "RandomGemsMedium.chest",
     .title = "Medium Gems Chest!",
     .loot = [] { return RandomGems(2, 4); }},
    {.className = "RandomGemsHighChestConfig",
     .key = "RandomGemsHigh.chest",
     .title = "Big Gems Chest!",
     .loot = [] { return RandomGems(4, 8); }},
}};

ConfigurationPtr MakeChest(const Chest& row) {
    // The two bases are not alike: MakeConfiguration is given just the key, so a money chest has
    // only the values added below.
    auto c = row.onResourceBase ? CommonResource(row.key) : MakeConfiguration(row.key);
    core::ChestSettings chest;
    chest.ChestOpenType = core::ChestOpenType::InstantOpen;
    chest.IsBonusEnabled = true;
    // This call is the moment of the draw. Building the same chest a second time would draw again
    // and could give another amount.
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

// None means that no CollectableSettings are added, so the base's remain if it has any.
enum class Burst { None, Coins, Notes };

// A money or gems key's own values; a field a row leaves out is not set (the base's Value 1).
struct Money {
    const char* className = "";
    const char* key = "";
    // Set by hand and never read from the key, so "5000Case.money" and its 5000 have to be kept in
    // step.
    std::optional<std::int32_t> value = std::nullopt;
    std::optional<core::Currency> currency = std::nullopt;
    const char* name = "";        // Name; "": unset
    const char* prefabName = "";  // PrefabName; "": unset
    bool caseRotation = false;    // SpawnRotation (0, 120, 0)
    // One switch for three settings: a row without a sound also gets no scale and no collider from
    // here.
    const char* audioName = "";   // with ScaleModifier 1.5 and a collider; "": none of them
    // Has no effect unless audioName is set, because the collider is chosen inside that branch.
    bool coinCollider = false;
    Burst burst = Burst::None;
    std::optional<core::SnapShotSettings> shot = std::nullopt;
};

// Fixes the first pair, the 600 and the rotation for all item pictures; rows differ in pivot,
// position, scale and shader.
core::SnapShotSettings PackShot(vec2 pivot, vec3 position, vec3 scale, const char* shader) {
    return Snapshot({0.5f, 0.5f}, pivot, 600, position, scale, kItemShotRotation, shader);
}

// The first four rows set no value or currency and rely on the base for both. The rows with "Case"
// in the key share a turned spawn, a written-out name and the notes burst. The 25000 and 100000
// rows set nothing beyond value and currency.
const std::array<Money, 14> kMoney = {{
    {.className = "DefaultMoneyConfig",
     .key = "Default.money",
     .audioName = "collectcoin.AudioClip",
     .shot = PackShot({0, 0}, {0, -0.15f, 2}, vec3(3), kSimpleLitShader)},
    {.className = "DefaultGemsConfig",
     .key = "Default.gems",
     .audioName = "collectcoin.AudioClip",
     .shot = PackShot({0, 0}, {0, -0.25f, 2}, vec3(3), kSimpleLitShader)},
    {.className = "CoinMoneyConfig",
     .key = "Coin.money",
     .audioName = "collectcoin.AudioClip",
     .coinCollider = true,
     .shot = PackShot({0.5f, 0.5f}, {0, 0, 1}, vec3(2), "")},
    {.className = "PaperMoneyConfig",
     .key = "Paper.money",
     .audioName = "collectcash.AudioClip",
     .shot = PackShot({0.5f, 0.5f}, {0, 0, 1}, vec3(2), "")},
    {.className = "TwoHundredMoneyConfig",
     .key = "200.money",
     .value = 200,
     .currency = core::Currency::Money,
     .burst = Burst::Coins,
     .shot = PackShot({0.5f, 0.5f}, {0, -0.2f, 1}, vec3(2), "")},
    {.className = "FiveHundredMoneyConfig",
     .key = "500.money",
     .value = 500,
     .currency = core::Currency::Money,
     .burst = Burst::Coins,
     .shot = PackShot({0.5f, 0.5f}, {0, -0.2f, 1}, vec3(2), "")},
    {.className = "FiveKMoneyConfig",
     .key = "5000Case.money",
     .value = 5000,
     .currency = core::Currency::Money,
     .name = "$5,000",
     .caseRotation = true,
     .burst = Burst::Notes},
    {.className = "TenKMoneyConfig",
     .key = "10000Case.money",
     .value = 10000,
     .currency = core::Currency::Money,
     .name = "$10,000",
     .caseRotation = true,
     .burst = Burst::Notes},
    {.className = "TwentyKMoneyConfig",
     .key = "20000Case.money",
     .value = 20000,
     .currency = core::Currency::Money,
     .name = "$20,000",
     .caseRotation = true,
     .burst = Burst::Notes},
    {.className = "TwentyFiveKMoneyConfig",
     .key = "25000.money",
     .value = 25000,
     .currency = core::Currency::Money},
    {.className = "FiftyKMoneyConfig",
     .key = "50000Case.money",
     .value = 50000,
     .currency = core::Currency::Money,
     .name = "$50,000",
     .caseRotation = true,
     .burst = Burst::Notes},
    {.className = "OneHundredKMoneyConfig",
     .key = "100000.money",
     .value = 100000,
     .currency = core::Currency::Money},
    {.className = "OneGemsConfig",
     .key = "1.gems",
     .value = 1,
     .currency = core::Currency::Gems,
     .prefabName = "1 Gem",
     .burst = Burst::Coins,
     .shot = PackShot({0, 0}, {0, -0.25f, 2}, vec3(3), kSimpleLitShader)},
    {.className = "ThreeGemsConfig",
     .key = "3.gems",
     .value = 3,
     .currency = core::Currency::Gems,
     .prefabName = "3 Gems",
     .burst = Burst::Coins,
     .shot = PackShot({0, 0}, {0.2f, -0.25f, 2}, vec3(3), kSimpleLitShader)},
}};

// Expects Coins or Notes. Any value other than Coins picks the notes effects, so the caller has to
// filter out None first. The collect sound is the same for both kinds.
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

// Each setting is added only if the row has it, so a missing field leaves the base's value in
// place and does not overwrite it with an empty one.
ConfigurationPtr MakeMoney(const Money& row) {
    auto c = CommonResource(row.key);
    if (row.value)
        c->Add(Config::Value, *row.value);
    if (row.currency)
        c->Add(Config::Currency, *row.currency);
    // Tests the first character, so an unset text must be "" and never a null pointer, which would
    // be dereferenced here.
    if (*row.name != '\0')
        c->Add(Config::Name, row.name);
    if (*row.prefabName != '\0')
        c->Add(Config::PrefabName, row.prefabName);
    if (row.caseRotation)
        c->Add(Config::SpawnRotation, vec3(0, 120, 0));
    if (*row.audioName != '\0') {
        // In both boxes the first y is half of the second, 0.0732 to 0.1463 and 0.0415 to 0.083;
        // keep that ratio when changing a height. The second box has the same numbers as the one
        // in MakeChest.
        const auto collider = row.coinCollider
                                  ? Box({2.235174e-08f, 0.07316259f, 0}, {0.4923247f, 0.1463252f, 0.3210337f})
                                  : Box({0, 0.04149999f, 0}, {0.5299259f, 0.08299999f, 0.2352696f});
        c->Add(Config::ScaleModifier, 1.5f)
            .Add(Config::AudioName, row.audioName)
            .Add(Config::ColliderSettings, collider);
    }
    // This check keeps None away from BurstEffect, which would treat it as notes.
    if (row.burst != Burst::None)
        c->Add(Config::CollectableSettings, BurstEffect(row.burst));
    if (row.shot)
        c->Add(Config::SnapShotSettings, *row.shot);
    return c;
}

}  // namespace

// A new chest or pickup needs just a row in its table and the matching array size; the
// registration here stays as it is.
void AddChestsMoneyGems(CatalogueTable& table) {
    AddRows(table, kChests, MakeChest);
    AddRows(table, kMoney, MakeMoney);
}

}  // namespace tarnwell::catalogue
