/*
 * Checks the inventory items without a full game scene: how the factory picks an item's kind from
 * its template name, how items stack, how they turn into save records and back, and how a weapon
 * reloads. The fixture holds one world, event bus, configuration lookup and factory, and its
 * helpers build items through that factory as a caller would. Reload events arrive over the bus
 * and collect in reloads_, which tests clear between cases. A count of -1 stands for unlimited
 * throughout. Tests that need a weapon in use give it a scene object first, because a reload
 * depends on it.
 */
#include "core/contracts/inventory/IWalletContentHolder.h"
#include "core/events/EventManager.h"
#include "core/events/payloads/GameObjectEventPayload.h"
#include "core/saves/OrdnanceInventoryItemMetaData.h"
#include "core/saves/WeaponInventoryItemMetaData.h"
#include "engine/log/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"
#include "inventory/items/InventoryItemFactory.h"
#include "inventory/items/InventoryItemFactoryFacade.h"
#include "inventory/items/InventorySlot.h"
#include "inventory/items/OrdnanaceInventoryItem.h"
#include "inventory/items/WalletContentInventoryItem.h"
#include "inventory/items/WalletInventoryItem.h"
#include "inventory/items/WalletInventoryItemMetaData.h"
#include "inventory/items/WeaponInventoryItem.h"
#include "inventory/wielded/IWeaponAmmunitionHolder.h"
#include "tests/inventory/ItemConfigurations.h"

#include <gtest/gtest.h>

namespace {

using namespace tarnwell;
using namespace tarnwell::inventory;
using core::Currency;

// A weapon object lying in the world with the rounds it carries.
class CarriedAmmunition final : public engine::Component, public IWeaponAmmunitionHolder {
public:
    [[nodiscard]] std::shared_ptr<AmmunitionList> Ammunition() const override { return ammunition; }
    // Starts as an empty list, not null. Ammunition returns this same list, so stocks pushed here
    // by a test are what an item made from the object sees.
    std::shared_ptr<AmmunitionList> ammunition = std::make_shared<AmmunitionList>();
};

// A money object lying in the world with the amount it carries.
class CarriedMoney final : public engine::Component, public core::IWalletContentHolder {
public:
    [[nodiscard]] std::shared_ptr<core::IWalletContentInventoryItem> WalletContent() const override {
        return content;
    }
    // Null until a test assigns it, so it has to be set before an item is made from the object.
    std::shared_ptr<core::IWalletContentInventoryItem> content;
};

// Each test gets its own fixture, so items, events and scene objects do not carry over from one
// test to the next.
class ItemsTest : public ::testing::Test {
protected:
    ItemsTest() { world_.CreateEmptyScene("Level"); }

    std::shared_ptr<core::IInventoryItem> Make(std::string_view name, engine::GameObject* object = nullptr,
                                               const core::ItemMetadataList& records = {}) {
        return factory_.Create(name, object, records);
    }
    std::shared_ptr<WeaponInventoryItem> Weapon(std::string_view name,
                                                const core::ItemMetadataList& records = {}) {
        // Null if the factory chose another kind for the name. The callers use the result
        // directly, so they must pass a weapon name.
        return std::dynamic_pointer_cast<WeaponInventoryItem>(Make(name, nullptr, records));
    }
    std::shared_ptr<OrdnanaceInventoryItem> Stock(std::string_view name, std::int32_t count) {
        auto stock = std::dynamic_pointer_cast<OrdnanaceInventoryItem>(Make(name));
        // Replaces the count the factory took from the configuration, so a test does not depend on
        // configured amounts. The name must be one the factory turns into a stock, or the cast
        // gives null.
        stock->SetOrdnanaceCount(count);
        return stock;
    }
    // Reloads happen only while a weapon is wielded, that is while it has its scene object.
    std::shared_ptr<WeaponInventoryItem> Wielded(std::string_view name, std::int32_t loaded) {
        auto weapon = Weapon(name);
        // Sets the rounds on the current stock. It exists even without records, as a bare weapon
        // starts with one empty stock.
        weapon->CurrentAmmunition()->SetOrdnanaceCount(loaded);
        // Having a scene object is what counts as wielded here. Tests for the unwielded case set
        // it back to null.
        weapon->SetGameObject(&world_.CreateGameObject(std::string(name)));
        return weapon;
    }
    int Reloads() {
        int count = 0;
        // The comparison yields 0 or 1, so payloads of another type, stored as null by the
        // listener, are not counted.
        for (const auto& payload : reloads_) count += payload != nullptr;
        return count;
    }

    // The order of these members matters: the bus reads the world's clock, and the factory is
    // built from the lookup and the bus, so each has to be declared before its users.
    engine::World world_;
    std::shared_ptr<core::EventManager> bus_ = std::make_shared<core::EventManager>(world_.GetClock());
    std::shared_ptr<core::PrefabConfigurationProvider> lookup_ = testing_items::Lookup();
    InventoryItemFactory factory_{nullptr, lookup_, nullptr, lookup_, bus_};
    std::vector<std::shared_ptr<const core::GameObjectEventPayload>> reloads_;
    core::EventListener onReload_ =
        core::EventListener::FromClosure([this](const core::EventPayloadPtr& payload) {
            // A failed cast is still stored, as null, so an event with the wrong payload makes
            // Reloads fall short instead of passing as a reload.
            reloads_.push_back(std::dynamic_pointer_cast<const core::GameObjectEventPayload>(payload));
        });

    // Subscribes once all members exist. The listener captures this and writes to reloads_.
    void SetUp() override { bus_->StartListening(core::EventType::WeaponReloading, onReload_); }
};

TEST(ItemRecordTest, LabelsShowTheCountAndNothingForUnlimited) {
    struct Case {
        std::int32_t count;
        std::string label;
    };
    // Zero has to show as "0", since an empty label is kept for unlimited. Both record classes
    // must agree on this, as weapons and loose stocks show the same kind of count.
    for (const Case& c : {Case{0, "0"}, Case{250, "250"}, Case{20000, "20000"}, Case{-1, ""}}) {
        EXPECT_EQ(core::OrdnanceInventoryItemMetaData("RifleShell.ammo", c.count).Label(), c.label)
            << c.count;
        const core::WeaponInventoryItemMetaData weapon("PistolShell.ammo", c.count);
        EXPECT_EQ(weapon.Label(), c.label) << c.count;
        EXPECT_EQ(weapon.PrefabName(), "PistolShell.ammo");
    }
    // A record made without a balance has no label, while an explicit zero shows "0": the two are
    // different states.
    EXPECT_EQ(WalletInventoryItemMetaData().Label(), "");
    EXPECT_EQ(WalletInventoryItemMetaData(0).Label(), "0");
    EXPECT_EQ(WalletInventoryItemMetaData(500).PrefabName(), "");
}

TEST_F(ItemsTest, ASlotHoldsOneItemAndStacksIntoIt) {
    InventorySlot slot;
    EXPECT_TRUE(slot.IsEmpty());
    EXPECT_FALSE(slot.ItemMetaData().has_value());  // none, not an empty list

    const auto rdx = Make("RDX.explosive");
    EXPECT_TRUE(slot.Add(rdx));
    EXPECT_EQ(slot.Count(), 1);
    ASSERT_TRUE(slot.ItemMetaData().has_value());
    // A plain item has no records to save, so an occupied slot gives an empty list where an empty
    // slot gives no value.
    EXPECT_TRUE(slot.ItemMetaData()->empty());

    // A plain item takes nothing: the second one is not stacked, the count stays, and the slot
    // says so, so that the item can go elsewhere instead of being lost.
    const auto second = Make("RDX.explosive");
    // CanTake and Add answer different questions: the names match, so CanTake agrees, yet Add
    // still refuses. A caller has to go by the result of Add.
    EXPECT_TRUE(rdx->CanTake(*second));
    EXPECT_FALSE(rdx->Add(second));
    EXPECT_FALSE(slot.Add(second));
    EXPECT_EQ(slot.Count(), 1);
    EXPECT_EQ(slot.Item(), rdx);

    // Only Clear empties the slot. Setting the count to zero leaves the item in place.
    slot.SetCount(0);
    EXPECT_FALSE(slot.IsEmpty());  // the count is not consulted
    slot.Clear();
    EXPECT_TRUE(slot.IsEmpty());
    EXPECT_EQ(slot.Count(), 0);

    // Template names compare exactly.
    EXPECT_FALSE(rdx->CanTake(*Make("RDX.Explosive")));
}

TEST_F(ItemsTest, TheFactoryPicksTheKindInItsOrder) {
    const auto rdx = Make("RDX.explosive");
    // Compares the exact dynamic type. A cast to InventoryItem would also succeed for a class
    // derived from it, so it could not show that the plain kind was chosen.
    EXPECT_EQ(typeid(*rdx), typeid(InventoryItem));
    EXPECT_EQ(rdx->Name(), "RDX.explosive");
    EXPECT_EQ(rdx->PrefabName(), "RDX.explosive");

    struct WalletCase {
        const char* name;
        std::int32_t balance;
        Currency currency;
    };
    for (const auto& c :
         {WalletCase{"50000Case.money", 50000, Currency::Money}, WalletCase{"1.gems", 1, Currency::Gems}}) {
        const auto wallet = std::dynamic_pointer_cast<WalletInventoryItem>(Make(c.name));
        ASSERT_NE(wallet, nullptr) << c.name;
        EXPECT_EQ(wallet->WalletContent()->Balance(), c.balance) << c.name;
        EXPECT_EQ(wallet->WalletContent()->Currency(), c.currency) << c.name;
        EXPECT_EQ(wallet->PrefabName(), c.name);
    }

    // The kind test finds the marker anywhere, in any letter case, wallets first, then weapons.
    EXPECT_NE(std::dynamic_pointer_cast<WeaponInventoryItem>(Make("x.Weapon.ammo")), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<WeaponInventoryItem>(Make("Pistol.WEAPON")), nullptr);
    // The name carries both markers, and the wallet test runs first, so the weapon marker has no
    // effect.
    EXPECT_NE(std::dynamic_pointer_cast<WalletInventoryItem>(Make("x.money.weapon")), nullptr);
    const auto stock = std::dynamic_pointer_cast<OrdnanaceInventoryItem>(Make("RifleAmmoBox.ammo"));
    ASSERT_NE(stock, nullptr);
    // Neither 25 nor the display name is part of the template name; both come from the
    // configuration. The plain item above shows its template name instead.
    EXPECT_EQ(stock->OrdnanaceCount(), 25);
    EXPECT_EQ(stock->Name(), "Rifle Shell Box");

    const auto rifle = Weapon("Rifle.weapon");
    EXPECT_EQ(rifle->Name(), "Rifle");
    // An item made without an object has an empty handle, which means not wielded until
    // SetGameObject is called.
    EXPECT_FALSE(rifle->GameObject());
}

TEST_F(ItemsTest, AStockMayLackADisplayNameOrAConfiguration) {
    // A configuration without a display name gives an empty name; the template name is not used in
    // its place.
    EXPECT_EQ(Make("Energy_Ammo_Box.ammo")->Name(), "");
    // Built directly with a count and no configuration, so nothing has to be looked up.
    EXPECT_EQ(OrdnanaceInventoryItem("Loose.ammo", 3, nullptr).OrdnanaceCount(), 3);
    // A weapon or stock whose value must come from a missing configuration fails that read.
    engine::LogCapture log;
    // Without records, a weapon needs the configuration to learn which ammunition it fires, and a
    // stock needs it for its count. The exception leaves Create, so the caller gets no half-made
    // item.
    EXPECT_THROW((void)Make("Unknown.weapon"), core::ConfigurationError);
    EXPECT_THROW((void)Make("Unknown.ammo"), core::ConfigurationError);
}

TEST_F(ItemsTest, ObjectsHandTheirContentToTheItemsMadeFromThem) {
    auto& lying = world_.CreateGameObject("Pistol.weapon");
    auto& carried = lying.AddComponent<CarriedAmmunition>();
    carried.ammunition->push_back(std::make_shared<OrdnanaceInventoryItem>("PistolShell.ammo", 7, nullptr));
    carried.ammunition->push_back(std::make_shared<OrdnanaceInventoryItem>("Flare.ammo", 2, nullptr));
    // Passed together with the object to show which one wins: the 99 rounds must not appear in the
    // pistol's records.
    const core::ItemMetadataList ignored{
        std::make_shared<core::WeaponInventoryItemMetaData>("Other.ammo", 99)};

    const auto pistol =
        std::dynamic_pointer_cast<WeaponInventoryItem>(Make("Pistol.weapon", &lying, ignored));
    // The item also keeps the object it was made from, so it counts as having a scene object from
    // the start.
    EXPECT_EQ(pistol->GameObject().Get(), &lying);
    const auto records = pistol->GetMetaData();
    // Asserted, not expected, because the next lines index into the list.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]->PrefabName(), "PistolShell.ammo");
    EXPECT_EQ(records[0]->Label(), "7");
    EXPECT_EQ(records[1]->PrefabName(), "Flare.ammo");

    // Made without an object, the records given are used.
    EXPECT_EQ(Weapon("Pistol.weapon", ignored)->CurrentAmmunition()->OrdnancePrefabName(), "Other.ammo");

    auto& money = world_.CreateGameObject("Default.money");
    money.AddComponent<CarriedMoney>().content =
        std::make_shared<WalletContentInventoryItem>(321, Currency::Money);
    const auto wallet = std::dynamic_pointer_cast<WalletInventoryItem>(Make("Default.money", &money));
    // The balance comes from the component on the object, here 321, not from the configuration of
    // Default.money.
    EXPECT_EQ(wallet->WalletContent()->Balance(), 321);
}

TEST_F(ItemsTest, TheFacadeAsksForTheFactoryOnlyWhenFirstUsed) {
    int asked = 0;
    const auto factory = std::make_shared<InventoryItemFactory>(nullptr, lookup_, nullptr, lookup_, bus_);
    // The callback captures asked and factory by reference, so both have to outlive the facade.
    // Counting inside it shows when the factory is fetched.
    InventoryItemFactoryFacade facade([&] {
        ++asked;
        return factory;
    });
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(facade.Create("RDX.explosive", nullptr)->PrefabName(), "RDX.explosive");
    (void)facade.Create("Rifle.weapon", nullptr);
    // Two items were created but the callback ran once, so the facade keeps the factory after the
    // first use.
    EXPECT_EQ(asked, 1);
}

TEST_F(ItemsTest, WalletsAddUpAsMoneyAndNeverTakeGems) {
    auto wallet = [](std::int32_t balance, Currency currency, const char* name) {
        auto made = std::make_shared<WalletInventoryItem>(
            nullptr, nullptr, std::make_shared<WalletContentInventoryItem>(balance, currency));
        made->SetPrefabName(name);
        return made;
    };
    const auto five = wallet(500, Currency::Money, "500.money");
    const auto one = wallet(100, Currency::Money, "100.money");
    // The names differ, 500.money and 100.money, yet they stack: wallets are matched by what they
    // hold, not by template name as plain items are.
    EXPECT_TRUE(five->CanTake(*one));
    EXPECT_TRUE(five->Add(one));
    EXPECT_EQ(five->WalletContent()->Balance(), 600);
    EXPECT_EQ(five->WalletContent()->Currency(), Currency::Money);
    // Adding reads the other wallet without emptying it. The same wallet is therefore added again
    // below and is worth 100 each time, and a caller has to discard it after a successful Add.
    EXPECT_EQ(one->WalletContent()->Balance(), 100);

    const auto gems = wallet(3, Currency::Gems, "3.gems");
    // Gems are refused even by a wallet that itself holds gems.
    EXPECT_FALSE(gems->CanTake(*wallet(1, Currency::Gems, "1.gems")));
    EXPECT_TRUE(gems->CanTake(*one));
    EXPECT_TRUE(gems->Add(one));
    // The balances are summed as plain numbers, 3 + 100 = 103, and the result is money whatever
    // the receiving wallet held before.
    EXPECT_EQ(gems->WalletContent()->Balance(), 103);
    EXPECT_EQ(gems->WalletContent()->Currency(), Currency::Money);
    EXPECT_FALSE(gems->Add(Make("RDX.explosive")));

    InventorySlot held;
    held.Add(five);
    // The slot passes the second wallet on to the first, so the count stays 1 while the balance
    // grows from 600 to 650.
    EXPECT_TRUE(held.Add(wallet(50, Currency::Money, "50.money")));
    EXPECT_EQ(held.Count(), 1);
    EXPECT_EQ(five->WalletContent()->Balance(), 650);

    const auto empty = wallet(0, Currency::Money, "Default.money");
    // A wallet may have no content at all. It then writes a record with an empty label and counts
    // as zero when another wallet is added, giving 0 + 100.
    empty->SetWalletContent(nullptr);
    EXPECT_EQ(empty->GetMetaData().front()->Label(), "");
    EXPECT_TRUE(empty->Add(one));
    EXPECT_EQ(empty->WalletContent()->Balance(), 100);
}

TEST_F(ItemsTest, StocksSumTheirRecordsAndUnlimitedStaysUnlimited) {
    OrdnanaceInventoryItem stock("RifleShell.ammo", 3, nullptr);
    stock.InitialiseFromMetaData({});
    EXPECT_EQ(stock.OrdnanaceCount(), 3);  // no records change nothing
    stock.InitialiseFromMetaData(
        {std::make_shared<core::OrdnanceInventoryItemMetaData>("RifleShell.ammo", 20),
         std::make_shared<core::WeaponInventoryItemMetaData>("RifleShell.ammo", 99),
         std::make_shared<core::OrdnanceInventoryItemMetaData>("Other.ammo", 15)});
    // The sum replaces the old count: 20 + 15 = 35, without the 3 held before. The weapon record
    // of 99 is skipped because of its class, while Other.ammo is counted although its name
    // differs.
    EXPECT_EQ(stock.OrdnanaceCount(), 35);
    stock.Remove(std::make_shared<OrdnanaceInventoryItem>("RifleShell.ammo", 50, nullptr));
    EXPECT_EQ(stock.OrdnanaceCount(), -15);  // no floor
    const auto records = stock.GetMetaData();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]->PrefabName(), "RifleShell.ammo");
    // A negative count is written to the record as it stands: 35 - 50 = -15.
    EXPECT_EQ(records[0]->Label(), "-15");

    OrdnanaceInventoryItem unlimited("PistolShell.ammo", -1, nullptr);
    unlimited.Remove(std::make_shared<OrdnanaceInventoryItem>("PistolShell.ammo", 5, nullptr));
    // For an unlimited stock, -1 is a marker and not a number to calculate with. Subtracting 5
    // would give -6 and adding 5 would give 4, so both leave it alone.
    EXPECT_EQ(unlimited.OrdnanaceCount(), -1);
    EXPECT_TRUE(unlimited.Add(std::make_shared<OrdnanaceInventoryItem>("PistolShell.ammo", 5, nullptr)));
    EXPECT_EQ(unlimited.OrdnanaceCount(), -1);
    // Only another stock can be added; any other kind of item is refused and reported as such.
    EXPECT_FALSE(unlimited.Add(Make("RDX.explosive")));
}

TEST_F(ItemsTest, AWeaponRestoresEveryStockOfItsRecords) {
    const auto bare = Weapon("Rifle.weapon");
    // A weapon without records still gets one stock, named by its configuration and empty, so
    // CurrentAmmunition can be used straight away.
    ASSERT_EQ(bare->Ammunition()->size(), 1u);
    EXPECT_EQ(bare->CurrentAmmunition()->OrdnancePrefabName(), "RifleShell.ammo");
    EXPECT_EQ(bare->CurrentAmmunition()->OrdnanaceCount(), 0);

    const auto loaded =
        Weapon("Rifle.weapon", {std::make_shared<core::WeaponInventoryItemMetaData>("RifleShell.ammo", 20),
                                std::make_shared<core::OrdnanceInventoryItemMetaData>("Skip.ammo", 1),
                                std::make_shared<core::WeaponInventoryItemMetaData>("Flare.ammo", 4)});
    const auto records = loaded->GetMetaData();
    // Three records went in but only the two weapon records become stocks. The record in the
    // middle is of the class for loose stocks and is skipped.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]->PrefabName(), "RifleShell.ammo");
    EXPECT_EQ(records[0]->Label(), "20");
    EXPECT_EQ(records[1]->PrefabName(), "Flare.ammo");
    EXPECT_EQ(records[1]->Label(), "4");
    EXPECT_EQ(loaded->CurrentAmmunition()->OrdnancePrefabName(), "Flare.ammo")
        << "the last record is current";
    // The list holds its entries by another interface, so the display name is reached through a
    // cast. A reference cast throws if the object does not support it.
    EXPECT_EQ(dynamic_cast<const core::IInventoryItem&>(*loaded->Ammunition()->at(0)).Name(), "Rifle Round");

    // The same records again restore the same weapon: a save round trip loses nothing, and the
    // current stock is written last, so it stays current whatever its place in the list.
    EXPECT_EQ(Weapon("Rifle.weapon", records)->GetMetaData().size(), 2u);
    // The rifle shells were first in the list and not current. Adding 25 replaces the 20 and makes
    // them current, so GetMetaData has to write them last for the restored weapon to select them
    // again.
    EXPECT_TRUE(loaded->Add(Stock("RifleShell.ammo", 25)));
    const auto again = Weapon("Rifle.weapon", loaded->GetMetaData());
    ASSERT_EQ(again->Ammunition()->size(), 2u);
    EXPECT_EQ(again->CurrentAmmunition()->OrdnancePrefabName(), "RifleShell.ammo");
    EXPECT_EQ(again->CurrentAmmunition()->OrdnanaceCount(), 25);

    // The player's default weapon: no ammunition name, unlimited rounds.
    engine::LogCapture log;
    EXPECT_EQ(Weapon("Pistol.weapon", {std::make_shared<core::WeaponInventoryItemMetaData>("", -1)})
                  ->CurrentAmmunition()
                  ->OrdnanaceCount(),
              -1);
}

TEST_F(ItemsTest, AWeaponTakesStocksByReplacingTheirCount) {
    const auto rifle =
        Weapon("Rifle.weapon", {std::make_shared<core::WeaponInventoryItemMetaData>("RifleShell.ammo", 5)});
    // The count becomes 30, not 5 + 30 = 35, and no second stock of the same name appears.
    EXPECT_TRUE(rifle->Add(std::make_shared<OrdnanaceInventoryItem>("RifleShell.ammo", 30, nullptr)));
    EXPECT_EQ(rifle->Ammunition()->size(), 1u);
    EXPECT_EQ(rifle->CurrentAmmunition()->OrdnanaceCount(), 30);

    const auto flares = std::make_shared<OrdnanaceInventoryItem>("Flare.ammo", 2, nullptr);
    EXPECT_TRUE(rifle->Add(flares));
    EXPECT_EQ(rifle->Ammunition()->size(), 2u);
    // Compares pointers: a stock of a new name is taken in as the same object, so later changes to
    // flares would show in the rifle.
    EXPECT_EQ(rifle->CurrentAmmunition(), flares);
    EXPECT_FALSE(rifle->Add(Make("RDX.explosive")));

    // Ammunition is taken when it lists the weapon exactly; another weapon when it fires the same.
    EXPECT_TRUE(rifle->CanTake(*Make("RifleAmmoBox.ammo")));
    EXPECT_TRUE(rifle->CanTake(*Make("RifleShell.ammo")));
    // The comparison is case-sensitive, so the capital letter in the configuration makes this
    // fail. Reload uses a different check, as the reload tests below fill a carbine from this very
    // ammunition.
    EXPECT_FALSE(Weapon("Carbine.weapon")->CanTake(*Make("CarbineShell.ammo")));  // lists "Carbine.Weapon"
    EXPECT_FALSE(rifle->CanTake(*Make("ShotgunAmmoBox.ammo")));
    EXPECT_TRUE(Weapon("Rifle.weapon")->CanTake(*Weapon("Rifle.weapon")));
    EXPECT_FALSE(Weapon("Rifle.weapon")->CanTake(*Weapon("Shotgun.weapon")));
}

TEST_F(ItemsTest, AReloadFillsTheMagazineFromTheStock) {
    struct Case {
        const char* what;
        std::int32_t loaded, stock;
        std::int32_t weaponAfter, stockAfter;
    };
    // The carbine's magazine holds 30. With 7 loaded it takes 23 of 100 and leaves 77; with 10
    // loaded it takes all 5 and ends at 15; an empty one takes exactly 30 and leaves 0.
    for (const Case& c : {Case{"a full magazine", 7, 100, 30, 77}, Case{"everything left", 10, 5, 15, 0},
                          Case{"an empty magazine", 0, 30, 30, 0}}) {
        // The listener appends across the loop, so without this the second case would count two
        // reloads.
        reloads_.clear();
        const auto carbine = Wielded("Carbine.weapon", c.loaded);
        const auto rest = carbine->Reload(Stock("CarbineShell.ammo", c.stock));
        EXPECT_EQ(carbine->CurrentAmmunition()->OrdnanaceCount(), c.weaponAfter) << c.what;
        EXPECT_EQ(rest->OrdnanaceCount(), c.stockAfter) << c.what;
        // Read directly after Reload, so the event has to reach the listener before Reload
        // returns.
        ASSERT_EQ(Reloads(), 1) << c.what;
        EXPECT_EQ(reloads_[0]->GameObject.Get(), carbine->GameObject().Get());
        // The payload carries the weapon's own configuration object, compared here by pointer.
        EXPECT_EQ(reloads_[0]->Config, carbine->ItemConfiguration());
    }

    // The weapon object's ammunition component raises the event.
    const auto held = Wielded("Carbine.weapon", 0);
    // Added after the weapon has its object, as Reload looks for the component at the time of the
    // reload.
    auto& component = held->GameObject()->AddComponent<CarriedAmmunition>();
    reloads_.clear();
    (void)held->Reload(Stock("CarbineShell.ammo", 10));
    ASSERT_EQ(Reloads(), 1);
    EXPECT_EQ(reloads_[0]->InitiatedBy().Get(), &component);

    // A stock the weapon did not hold joins it and becomes current.
    const auto carbine = Wielded("Carbine.weapon", 3);
    // Ammunition returns the live list, so clearing it takes the stock away from the weapon
    // itself, along with the 3 rounds loaded.
    carbine->Ammunition()->clear();
    const auto rest = carbine->Reload(Stock("CarbineShell.ammo", 50));
    EXPECT_EQ(carbine->Ammunition()->size(), 1u);
    EXPECT_EQ(carbine->CurrentAmmunition()->OrdnanaceCount(), 30);
    // All 30 rounds come from the new stock, 50 - 30 = 20. Had the 3 loaded rounds still counted,
    // 23 would be left.
    EXPECT_EQ(rest->OrdnanaceCount(), 20);
}

TEST_F(ItemsTest, AReloadThatCannotHappenChangesNothing) {
    struct Case {
        const char* what;
        std::int32_t loaded, stock;
        bool wielded;
        const char* stockName;
    };
    // Each row breaks one condition of a reload that would otherwise work: 7 loaded and 100 in
    // stock would move 23 rounds.
    for (const Case& c : {Case{"incompatible", 7, 100, true, "RifleShell.ammo"},
                          Case{"unlimited magazine", -1, 100, true, "CarbineShell.ammo"},
                          Case{"unlimited stock", 7, -1, true, "CarbineShell.ammo"},
                          Case{"not wielded", 7, 100, false, "CarbineShell.ammo"}}) {
        reloads_.clear();
        const auto carbine = Wielded("Carbine.weapon", c.loaded);
        if (!c.wielded)
            carbine->SetGameObject(nullptr);
        const auto stock = Stock(c.stockName, c.stock);
        const auto rest = carbine->Reload(stock);
        // The very stock passed in comes back, so a caller can store the result without checking
        // whether a reload took place.
        EXPECT_EQ(rest, stock) << c.what;
        EXPECT_EQ(rest->OrdnanaceCount(), c.stock) << c.what;
        EXPECT_EQ(carbine->CurrentAmmunition()->OrdnanaceCount(), c.loaded) << c.what;
        // No event either, so listeners such as animation or sound would not react to a reload
        // that did not happen.
        EXPECT_EQ(Reloads(), 0) << c.what;
    }
}

TEST_F(ItemsTest, AWeaponTakingAnotherReloadsFromItsStockAndTakesItOnlyWhenNothingIsLeft) {
    // Taken only when the other weapon is left without rounds: one with rounds left must not be
    // thrown away by the caller.
    struct Case {
        const char* what;
        int loaded, theirs;
        bool wielded, taken;
        int after, left;
    };
    // With 4 loaded there is room for 26 of 30. From 40 rounds 14 are left, so the weapon is not
    // taken; from 26 none are left and it is. An empty one is taken without moving a round.
    // Without a scene object nothing moves, and its 40 rounds keep it from being taken.
    for (const Case& c :
         {Case{"rounds left over", 4, 40, true, false, 30, 14}, Case{"all taken", 4, 26, true, true, 30, 0},
          Case{"empty", 4, 0, true, true, 4, 0}, Case{"not wielded", 4, 40, false, false, 4, 40}}) {
        const auto carbine = Wielded("Carbine.weapon", c.loaded);
        if (!c.wielded)
            carbine->SetGameObject(nullptr);
        // The other weapon has no scene object. Only the one that receives the rounds needs to be
        // wielded.
        const auto other =
            Weapon("Carbine.weapon",
                   {std::make_shared<core::WeaponInventoryItemMetaData>("CarbineShell.ammo", c.theirs)});
        // False does not mean that nothing happened: in the first row Add returns false although
        // 26 rounds have moved. The result only tells the caller whether the other weapon is used
        // up.
        EXPECT_EQ(carbine->Add(other), c.taken) << c.what;
        EXPECT_EQ(carbine->CurrentAmmunition()->OrdnanaceCount(), c.after) << c.what;
        // The rounds are taken out of the other weapon's own stock, so what it keeps is what can
        // still be picked up later.
        EXPECT_EQ(other->CurrentAmmunition()->OrdnanaceCount(), c.left) << c.what;
    }
}

}  // namespace
