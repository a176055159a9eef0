#include "core/contracts/inventory/IInventory.h"
#include "core/prefabs/PrefabKind.h"
#include "engine/io/Files.h"
#include "engine/log/Log.h"
#include "inventory/items/InventorySlot.h"
#include "inventory/items/OrdnanaceInventoryItem.h"
#include "inventory/items/WalletContentInventoryItem.h"
#include "inventory/items/WalletInventoryItem.h"
#include "progress/SaveFileError.h"
#include "tests/progress/RepositoryRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <limits>

namespace {

using namespace tarnwell;
using core::InteractionResult;
using core::OrdnanceInventoryItemMetaData;
using core::SavedItemRecords;
using core::WeaponInventoryItemMetaData;
using testing_progress::RepositoryRig;

// An item for sale whose one string serves as name, id, both prefab names and the localised price
// text, so a test varies just the item, the price and the currency.
class Article final : public core::IPurchasable {
public:
    Article(std::string item, float price, core::Currency currency = core::Currency::Money)
        : item_(std::move(item)), price_(price), currency_(currency) {}
    [[nodiscard]] const std::string& Name() const override { return item_; }
    [[nodiscard]] const std::string& Id() const override { return item_; }
    [[nodiscard]] float Price() const override { return price_; }
    [[nodiscard]] const std::string& PrefabName() const override { return item_; }
    [[nodiscard]] const std::string& PurchasableItemPrefabName() const override { return item_; }
    [[nodiscard]] core::Currency Currency() const override { return currency_; }
    [[nodiscard]] bool Consumable() const override { return false; }
    [[nodiscard]] const std::string& LocalizedPriceString() const override { return item_; }

private:
    std::string item_;
    float price_;
    core::Currency currency_;
};

// The slots a character carries; the inventory's other behaviour plays no part here.
class CarriedSlots final : public core::IInventory {
public:
    // Takes the slots by value and moves them in, so the caller's slots stay shared with this
    // inventory until it is destroyed.
    explicit CarriedSlots(std::vector<std::shared_ptr<core::IInventorySlot>> slots)
        : slots_(std::move(slots)) {}
    [[nodiscard]] std::shared_ptr<core::IInventorySlot> ActiveInventorySlot() const override {
        return nullptr;
    }
    [[nodiscard]] const std::vector<std::shared_ptr<core::IInventorySlot>>& InventorySlots() const override {
        return slots_;
    }
    [[nodiscard]] bool IsWielding() const override { return false; }
    void SetIsWielding(bool) override {}
    void DropItem(const std::shared_ptr<core::IInventorySlot>&) override {}
    void Discard(const std::shared_ptr<core::IInventorySlot>&) override {}
    void ActiveSlotChange(const std::shared_ptr<core::IInventorySlot>&) override {}
    bool AddInventoryItem(const std::shared_ptr<core::IInventoryItem>&) override { return false; }
    void RemoveInventoryItem(const core::IInventoryItem&) override {}
    void Init(std::vector<std::shared_ptr<core::IInventorySlot>> slots) override {
        slots_ = std::move(slots);
    }

private:
    std::vector<std::shared_ptr<core::IInventorySlot>> slots_;
};

// Builds a wallet whose prefab name follows the currency of its content, so the two agree: 500 in
// Money is named Loot.money, 2 in Gems is named Loot.gems.
std::shared_ptr<core::IInventoryItem> Wallet(std::int32_t balance, core::Currency currency) {
    auto wallet = std::make_shared<inventory::WalletInventoryItem>(
        nullptr, nullptr, std::make_shared<inventory::WalletContentInventoryItem>(balance, currency));
    wallet->SetPrefabName(currency == core::Currency::Money ? "Loot.money" : "Loot.gems");
    return wallet;
}

class PlayerInventoryRepositoryTest : public ::testing::Test {
protected:
    // Returns the repository's cached record itself, not a copy, so writing through the result
    // changes what the repository holds. Keep a dereferenced copy where a test needs the state
    // from before a change.
    std::shared_ptr<core::PlayerInventoryData> Save() { return rig_.Repository().GetPlayerInventoryData(); }
    // Sets the balance in the cached record, forces it to disk and then clears the recorded
    // events, so a test that starts here counts events from zero and has a file to compare with.
    void SetMoney(float money) {
        Save()->Money = money;
        rig_.Repository().SaveInventory(Save(), true);
        rig_.events.clear();
    }

    // Declared before the rig so that the capture exists when the rig builds its repository and is
    // destroyed after it; log lines from both ends of the scene are caught.
    engine::LogCapture log_;
    RepositoryRig rig_;
};

TEST_F(PlayerInventoryRepositoryTest, ANewPlayerGetsTheDefaultsAndTheFileAfterTheFirstLateTick) {
    const auto save = Save();
    EXPECT_TRUE(log_.Contains("PlayerInventoryRepository: Reading persisted Repository"));
    EXPECT_EQ(save->PlayerCharacterPrefabName, "PlayerCyberPunk.PlayerUnitActor");
    EXPECT_EQ(save->AvailableLoadoutSlotCount, 2);
    EXPECT_FALSE(save->AvailableCharacterPrefabNames.has_value());
    EXPECT_EQ(save->Money, 0);
    EXPECT_EQ(save->Gems, 0);
    EXPECT_EQ(save->Health, 0);
    EXPECT_EQ(save->Shield, 0);
    ASSERT_TRUE(save->ActiveLoadout.has_value());
    EXPECT_TRUE(save->ActiveLoadout->Empty());
    const core::InventoryEntries owned{
        {"Pistol.weapon", SavedItemRecords{WeaponInventoryItemMetaData{"", -1}}},
        {"Rifle.weapon", SavedItemRecords{WeaponInventoryItemMetaData{"RifleShell.ammo", 20}}},
    };
    EXPECT_EQ(save->Inventory, owned);

    EXPECT_FALSE(rig_.FileExists());  // a new save waits for the late tick
    // Compares pointers, not contents: the second read must hand back the same object, which is
    // what lets the other tests edit the save in place.
    EXPECT_EQ(Save(), save);
    EXPECT_TRUE(log_.Contains("PlayerInventoryRepository: Returning cached inventory"));
    rig_.LateTickAt(0.1);
    EXPECT_TRUE(log_.Contains("PlayerInventoryRepository: Persisting cached inventory"));
    ASSERT_TRUE(rig_.FileExists());
    EXPECT_EQ(rig_.ReadFile(), *save);
}

TEST_F(PlayerInventoryRepositoryTest, AStoredSaveIsCompletedWithDefaultsWithoutAWrite) {
    // Ends the scene opened by the fixture before the file is planted, so that the repository
    // opened afterwards has no cached save and must read the file.
    rig_.Close();
    core::PlayerInventoryData stored;
    stored.Inventory = core::InventoryEntries{
        {"Rifle.weapon", SavedItemRecords{WeaponInventoryItemMetaData{"RifleShell.ammo", 3}}}};
    // Just the inventory and the money are given values. The character name, slot count and
    // loadout are left as constructed, so the values expected below must come from the
    // repository's completion of the record.
    stored.Money = 40;
    ASSERT_TRUE(
        rig_.Storage().Write(progress::PlayerSaveFile(), progress::PlayerInventoryDataRecord(), stored));
    // Taken before the repository reads the file. The late tick and the close further down are the
    // two moments at which pending changes reach the disk, so equal bytes after both show that
    // filling in defaults did not mark the save as changed.
    const auto bytes = rig_.FileBytes();
    rig_.Open();

    const auto save = Save();
    EXPECT_EQ(save->PlayerCharacterPrefabName, "PlayerCyberPunk.PlayerUnitActor");
    EXPECT_EQ(save->AvailableLoadoutSlotCount, 2);
    EXPECT_TRUE(save->ActiveLoadout.has_value());
    EXPECT_EQ(save->Money, 40);
    // The owned rifle keeps its rounds; the character's other default item joins it.
    const SavedItemRecords kept{WeaponInventoryItemMetaData{"RifleShell.ammo", 3}};
    EXPECT_EQ(*save->Inventory->Find("Rifle.weapon"), kept);
    EXPECT_TRUE(save->Inventory->Contains("Pistol.weapon"));
    rig_.LateTickAt(0.1);
    rig_.Close();
    EXPECT_EQ(rig_.FileBytes(), bytes);  // a read is not a change
}

TEST_F(PlayerInventoryRepositoryTest, UnforcedChangesAreWrittenByTheLateTickWithinThreeSeconds) {
    (void)Save();
    rig_.LateTickAt(0.5);  // writes the new save; next due at 3
    Save()->Inventory->Add("RifleShell.ammo",
                           SavedItemRecords{OrdnanceInventoryItemMetaData{"RifleShell.ammo", 9}});
    // Forces the 9 shells to disk, which gives the file a known value while the cache moves on to
    // 4 below.
    rig_.Repository().SaveInventory(Save(), true);

    auto shells = rig_.Proxy().GetOrdnance("RifleShell.ammo");
    ASSERT_NE(shells, nullptr);
    EXPECT_EQ(shells->OrdnanaceCount(), 9);
    shells->SetOrdnanaceCount(4);
    // The stock from GetOrdnance is a separate object, so its new count has to be handed back
    // through the proxy to reach the save. The old stock is still held here, so the pointer
    // comparison that follows cannot be fooled by a reused address.
    rig_.Proxy().UpdateOrdnance(*shells);
    EXPECT_NE(rig_.Proxy().GetOrdnance("RifleShell.ammo"), shells);  // a new stock every call
    // The cache already says 4, but at these times the file must still say 9. ReadFile flushes the
    // background writer first, so a write made too early would show up here instead of slipping
    // past.
    for (double time : {1.0, 2.0, 2.99}) {
        rig_.LateTickAt(time);
        EXPECT_EQ(rig_.ReadFile().Inventory->Find("RifleShell.ammo")->size(), 1u);
        EXPECT_EQ(std::get<OrdnanceInventoryItemMetaData>(
                      rig_.ReadFile().Inventory->Find("RifleShell.ammo")->front())
                      .OrdnanceCount(),
                  9)
            << time;
    }
    // Due although just 2.5 seconds have passed since the write at 0.5: the due time is not
    // counted from the last write.
    rig_.LateTickAt(3.0);
    EXPECT_EQ(rig_.ReadFile(), *Save());

    // A stock the save does not hold comes back as null, and updating one changes nothing: the 3
    // shotgun shells are dropped, not added as a new entry.
    EXPECT_EQ(rig_.Proxy().GetOrdnance("PistolShell.ammo"), nullptr);
    const inventory::OrdnanaceInventoryItem unowned("ShotgunShell.ammo", 3, nullptr);
    rig_.Proxy().UpdateOrdnance(unowned);
    EXPECT_FALSE(Save()->Inventory->Contains("ShotgunShell.ammo"));
}

TEST_F(PlayerInventoryRepositoryTest, ChangesStillUnwrittenWhenTheSceneEndsAreWritten) {
    (void)Save();
    // Gets the new save written and out of the way, so that the loadout change below is the one
    // thing left for the close to write.
    rig_.LateTickAt(0.1);
    {
        // Items hold the repository through its proxy; the scene's items end with the scene.
        auto slot = std::make_shared<inventory::InventorySlot>();
        auto rifle = rig_.Make("Rifle.weapon");
        // Three rounds, where a new save has 20, so the value read back at the end can come from
        // nothing but this carried rifle.
        rifle->InitialiseFromMetaData({std::make_shared<WeaponInventoryItemMetaData>("RifleShell.ammo", 3)});
        slot->Add(rifle);
        // The second slot is left empty on purpose: the update must pass over a slot that holds no
        // item.
        rig_.Repository().UpdateActiveLoadout(
            CarriedSlots({slot, std::make_shared<inventory::InventorySlot>()}));
    }
    rig_.LateTickAt(1.0);  // not yet due
    // Destroys the repository, whose last act is to write the pending change. The rig's storage
    // outlives it, so the file can still be read afterwards.
    rig_.Close();
    EXPECT_EQ(rig_.ReadFile().Inventory->Find("Rifle.weapon")->front(),
              core::SavedItemMetadata(WeaponInventoryItemMetaData{"RifleShell.ammo", 3}));
}

// Each row gives the starting balances, the article, the expected result and the balances
// afterwards. An owned rifle at 8000 with no money gives AlreadyOwned, and ammunition for a
// missing weapon gives WeaponNotOwnedForOrdnance with no money either, so both ownership tests
// must come before the funds test. The funds test accepts an exact match: 6000 buys at 6000, 5999
// does not.
TEST_F(PlayerInventoryRepositoryTest, PurchasesTestOwnershipFirstThenFunds) {
    struct Case {
        const char* what;
        const char* item;
        float money, gems;
        Article article;
        InteractionResult result;
        float moneyAfter, gemsAfter;
    };
    const Case cases[] = {
        {"exactly the price",
         "Shotgun.weapon",
         6000,
         0,
         {"Shotgun.weapon", 6000},
         InteractionResult::Success,
         0,
         0},
        {"one unit less",
         "Shotgun.weapon",
         5999,
         0,
         {"Shotgun.weapon", 6000},
         InteractionResult::InsuficientFunds,
         5999,
         0},
        {"owned, no funds",
         "Rifle.weapon",
         0,
         0,
         {"Rifle.weapon", 8000},
         InteractionResult::AlreadyOwned,
         0,
         0},
        {"gems",
         "Shotgun.weapon",
         100,
         5,
         {"Shotgun.weapon", 5, core::Currency::Gems},
         InteractionResult::Success,
         100,
         0},
        {"too few gems",
         "Shotgun.weapon",
         100,
         4,
         {"Shotgun.weapon", 5, core::Currency::Gems},
         InteractionResult::InsuficientFunds,
         100,
         4},
        {"ammunition for no weapon owned",
         "ShotgunAmmoBox.ammo",
         0,
         0,
         {"ShotgunAmmoBox.ammo", 350},
         InteractionResult::WeaponNotOwnedForOrdnance,
         0,
         0},
        {"ammunition for an owned weapon",
         "RifleAmmoBox.ammo",
         450,
         0,
         {"RifleAmmoBox.ammo", 450},
         InteractionResult::Success,
         0,
         0},
        {"a plain item", "RDX.explosive", 10, 0, {"RDX.explosive", 10}, InteractionResult::Success, 10, 0},
    };
    for (const Case& c : cases) {
        // A rig of its own for each row, not the fixture's, so that an item bought in one row is
        // not already owned in the next.
        RepositoryRig rig;
        auto save = rig.Repository().GetPlayerInventoryData();
        save->Money = c.money;
        save->Gems = c.gems;
        rig.Repository().SaveInventory(save, true);
        // Copied by value because the purchase alters the record behind the save pointer; a second
        // pointer would compare the record with itself.
        const auto before = *save;
        const auto fileBefore = rig.FileBytes();

        EXPECT_EQ(rig.Repository().PurchaseItem(rig.Make(c.item), c.article), c.result) << c.what;
        EXPECT_EQ(save->Money, c.moneyAfter) << c.what;
        EXPECT_EQ(save->Gems, c.gemsAfter) << c.what;
        // Success alone does not mean that something was bought. The explosive returns Success but
        // leaves 10 + 0 at 10 + 0, so it is held to the same standard as a refusal: same save,
        // same file, no events. The shotgun goes from 6000 + 0 to 0 + 0 and counts as bought.
        const bool bought =
            c.result == InteractionResult::Success && c.money + c.gems != c.moneyAfter + c.gemsAfter;
        if (!bought) {
            EXPECT_EQ(*save, before) << c.what;
            EXPECT_EQ(rig.FileBytes(), fileBefore) << c.what;
            EXPECT_TRUE(rig.events.empty()) << c.what;
            continue;
        }
        EXPECT_EQ(rig.ReadFile(), *save) << c.what;  // written at once
        ASSERT_FALSE(rig.events.empty()) << c.what;
        const bool gems = c.article.Currency() == core::Currency::Gems;
        // The funds event comes first and its type follows the article's currency. Its amount is
        // the signed change, so a price of 6000 is announced as -6000.
        EXPECT_EQ(rig.events[0].type, gems ? core::EventType::GemsUpdated : core::EventType::MoneyUpdated)
            << c.what;
        EXPECT_EQ(rig.events[0].payload->ChangedAmount, -c.article.Price()) << c.what;
        // A weapon raises a second event for the loadout and is stored under its own name.
        // Ammunition raises the funds event alone, as its rounds go into a stock under another
        // name.
        if (core::IsPrefabType(c.item, core::GamePrefabType::Weapon)) {
            ASSERT_EQ(rig.events.size(), 2u) << c.what;
            EXPECT_EQ(rig.events[1].type, core::EventType::LoadoutUpdated);
            EXPECT_EQ(rig.events[1].payload->ChangedValue, "Loadout");
            EXPECT_EQ(rig.events[1].payload->ChangedItem, c.item);
            EXPECT_TRUE(save->Inventory->Contains(c.item)) << c.what;
        } else {
            EXPECT_EQ(rig.events.size(), 1u) << c.what;
        }
    }
}

// One box is bought and one received, and both must end in the same record. The rounds are stored
// under RifleShell.ammo, not under the box's name, and a box that appended instead of merging
// would leave two records where one is expected.
TEST_F(PlayerInventoryRepositoryTest, BoughtAndReceivedAmmunitionMergesIntoOneStoredStock) {
    SetMoney(1000);
    ASSERT_EQ(
        rig_.Repository().PurchaseItem(rig_.Make("RifleAmmoBox.ammo"), Article("RifleAmmoBox.ammo", 450)),
        InteractionResult::Success);
    ASSERT_EQ(rig_.Repository().AddItem(rig_.Make("RifleAmmoBox.ammo")), InteractionResult::Success);
    const SavedItemRecords* shells = Save()->Inventory->Find("RifleShell.ammo");
    ASSERT_NE(shells, nullptr);
    ASSERT_EQ(shells->size(), 1u);
    EXPECT_EQ(std::get<OrdnanceInventoryItemMetaData>(shells->front()).OrdnanceCount(), 50);
    // The proxy must report the same total as the stored record, since weapons draw their
    // ammunition through it.
    EXPECT_EQ(rig_.Proxy().GetOrdnance("RifleShell.ammo")->OrdnanaceCount(), 50);
}

// AddItem answers Success even for null and for items it ignores, so the result says nothing about
// whether the save changed. The test therefore looks at the save and the events after each call.
TEST_F(PlayerInventoryRepositoryTest, ReceivedItemsAlwaysSucceed) {
    (void)Save();
    auto& repository = rig_.Repository();
    EXPECT_EQ(repository.AddItem(Wallet(500, core::Currency::Money)), InteractionResult::Success);
    EXPECT_EQ(repository.AddItem(Wallet(2, core::Currency::Gems)), InteractionResult::Success);
    EXPECT_EQ(Save()->Money, 500);
    EXPECT_EQ(Save()->Gems, 2);
    ASSERT_EQ(rig_.events.size(), 2u);
    EXPECT_EQ(rig_.events[0].type, core::EventType::MoneyUpdated);
    EXPECT_EQ(rig_.events[0].payload->ChangedValue, "Money");
    EXPECT_EQ(rig_.events[0].payload->ChangedAmount, 500);
    // Pointer equality again: listeners receive the cached save itself, already holding the new
    // balance, not a snapshot.
    EXPECT_EQ(rig_.events[0].payload->InventoryData, Save());
    EXPECT_EQ(rig_.events[1].type, core::EventType::GemsUpdated);
    EXPECT_EQ(rig_.events[1].payload->ChangedValue, "Gems");
    rig_.events.clear();

    // A copy of the records as they stand, so that a second rifle resetting the stored rounds
    // would be noticed.
    const auto owned = *Save()->Inventory->Find("Rifle.weapon");
    EXPECT_EQ(repository.AddItem(rig_.Make("Rifle.weapon")), InteractionResult::Success);
    EXPECT_EQ(*Save()->Inventory->Find("Rifle.weapon"), owned);  // an owned weapon keeps its ammunition
    EXPECT_TRUE(rig_.events.empty());

    // Ammunition whose first compatible weapon is not owned changes nothing.
    const auto before = *Save();
    EXPECT_EQ(repository.AddItem(rig_.Make("ShotgunAmmoBox.ammo")), InteractionResult::Success);
    EXPECT_EQ(*Save(), before);
    EXPECT_EQ(repository.AddItem(rig_.Make("RDX.explosive")), InteractionResult::Success);
    EXPECT_EQ(repository.AddItem(nullptr), InteractionResult::Success);
    EXPECT_EQ(*Save(), before);

    // Once the shotgun is owned, the same kind of box that was ignored above is accepted and its
    // shells are stored. The weapon's event carries an amount of 0, as no balance changed.
    EXPECT_EQ(repository.AddItem(rig_.Make("Shotgun.weapon")), InteractionResult::Success);
    ASSERT_EQ(rig_.events.size(), 1u);
    EXPECT_EQ(rig_.events[0].type, core::EventType::LoadoutUpdated);
    EXPECT_EQ(rig_.events[0].payload->ChangedItem, "Shotgun.weapon");
    EXPECT_EQ(rig_.events[0].payload->ChangedAmount, 0);
    EXPECT_EQ(repository.AddItem(rig_.Make("ShotgunAmmoBox.ammo")), InteractionResult::Success);
    EXPECT_TRUE(Save()->Inventory->Contains("ShotgunShell.ammo"));
    // No late tick has run in this test, so matching contents show that received items are written
    // at once.
    EXPECT_EQ(rig_.ReadFile(), *Save());
}

TEST_F(PlayerInventoryRepositoryTest, MoneyAndGemsHaveNoLowerBoundAndAlwaysAnnounce) {
    SetMoney(3);
    // 3 - 5 gives -2, which is neither refused nor raised to 0, and is written as it is.
    rig_.Repository().UpdateCoins(-5);
    EXPECT_EQ(Save()->Money, -2);
    EXPECT_EQ(rig_.ReadFile().Money, -2);
    // A change of 0 still raises its event, so listeners cannot take an event as proof that the
    // balance moved.
    rig_.Repository().UpdateGems(0);
    ASSERT_EQ(rig_.events.size(), 2u);
    EXPECT_EQ(rig_.events[0].payload->ChangedAmount, -5);
    EXPECT_EQ(rig_.events[1].type, core::EventType::GemsUpdated);
    EXPECT_EQ(rig_.events[1].payload->ChangedAmount, 0);
}

TEST_F(PlayerInventoryRepositoryTest, TheLoadoutIsASetOfOwnedNames) {
    const auto rifle = rig_.Make("Rifle.weapon");
    const auto sword = rig_.Make("Sword.weapon");
    auto& repository = rig_.Repository();
    // The loadout starts empty, so removing comes back as ItemNotEquiped. Adding a name twice is
    // reported instead of stored twice.
    EXPECT_EQ(repository.RemoveFromActiveLoadout(*rifle), InteractionResult::ItemNotEquiped);
    EXPECT_EQ(repository.AddToActiveLoadout(*rifle), InteractionResult::Success);
    EXPECT_EQ(repository.AddToActiveLoadout(*rifle), InteractionResult::ItemAlreadyEquiped);
    EXPECT_EQ(repository.AddToActiveLoadout(*sword), InteractionResult::Success);
    EXPECT_EQ(rig_.ReadFile().ActiveLoadout, (core::TextSet{"Rifle.weapon", "Sword.weapon"}));

    // The sword is equipped but not owned: the loadout leaves it out.
    const auto loadout = Save()->GetActiveLoadout();
    // The stored set still has both names; GetActiveLoadout pairs names with owned inventory
    // entries, so the sword drops out of this view without being removed from the save.
    ASSERT_EQ(loadout.Size(), 1u);
    EXPECT_EQ(loadout.Entries()[0].first, "Rifle.weapon");

    EXPECT_EQ(repository.RemoveFromActiveLoadout(*rifle), InteractionResult::Success);
    EXPECT_EQ(repository.RemoveFromActiveLoadout(*rifle), InteractionResult::ItemNotEquiped);
    EXPECT_EQ(rig_.ReadFile().ActiveLoadout, core::TextSet{"Sword.weapon"});
}

TEST_F(PlayerInventoryRepositoryTest, ASaveReadsBackInANewSceneFieldByField) {
    SetMoney(1234.5f);
    const auto save = Save();
    // These fields are set on the cached record without a save call. The loadout and item calls
    // below write the whole record, and the fields go to disk with it.
    save->Gems = 7;
    save->Health = 87.25f;
    save->Shield = 10;
    save->AvailableLoadoutSlotCount = 3;
    save->AvailableCharacterPrefabNames = std::vector<std::string>{"PlayerCyberPunk.PlayerUnitActor"};
    rig_.Repository().AddToActiveLoadout(*rig_.Make("Pistol.weapon"));
    rig_.Repository().AddItem(rig_.Make("RifleAmmoBox.ammo"));
    // Copied before the scene is replaced, so the comparison is between values read from the file
    // and values that no longer depend on the old repository.
    const auto written = *save;

    rig_.Open();
    EXPECT_EQ(*Save(), written);
    EXPECT_TRUE(log_.Contains("PlayerInventoryRepository: Returning persisted inventory"));

    // The file is one record graph that the save reader takes whole, and nothing else.
    const auto bytes = rig_.FileBytes();
    ASSERT_GT(bytes.size(), 2u);
    EXPECT_EQ(bytes.front(), 0);  // the serialisation header
    EXPECT_EQ(bytes.back(), 11);  // the message end
    EXPECT_TRUE(progress::PlayerInventoryDataRecord().Read(bytes));
}

// The damaged save is the player's: kept aside, never written over, while a new save serves.
TEST_F(PlayerInventoryRepositoryTest, AnUnreadableSaveIsKeptAsideAndANewOneServes) {
    rig_.Close();
    const std::vector<std::uint8_t> damaged{0, 1, 0, 0, 0, 0xff, 0xff, 0xff};
    ASSERT_TRUE(rig_.Storage().WriteBytes(progress::PlayerSaveFile(), damaged));
    rig_.Open();
    // A capture made after opening is early enough, because the file is read at the first request
    // for the save and not when the repository is built.
    engine::LogCapture log;
    EXPECT_EQ(Save()->Money, 0);
    const auto aside =
        rig_.Storage().Folder().Path() / engine::SaveStorage::kDamagedFolder / "player.inventoryData";
    EXPECT_TRUE(log.ContainsPart(
        "PlayerInventoryRepository: " + rig_.Storage().PathOf(progress::PlayerSaveFile()).string() +
        " cannot be read; kept as " + aside.string()));
    // Forces a write of the new save to the usual path, after which the copy set aside must still
    // hold the damaged bytes unchanged.
    rig_.Repository().UpdateCoins(10);
    EXPECT_EQ(rig_.ReadFile().Money, 10);
    EXPECT_EQ(engine::Files::ReadAllBytes(aside).Value(), damaged);

    // Where it cannot be kept aside it stays untouched, and every read fails as before.
    rig_.Close();
    ASSERT_TRUE(rig_.Storage().WriteBytes(progress::PlayerSaveFile(), damaged));
    std::filesystem::remove_all(aside.parent_path());
    // A plain file now has the folder's name, so the folder cannot be created and the damaged save
    // cannot be moved into it.
    ASSERT_TRUE(engine::Files::WriteAllText(aside.parent_path(), "a file in the folder's place"));
    rig_.Open();
    // Asked twice to show that a failed read leaves nothing in the cache: a second call that
    // returned an empty save would let the next write replace the player's file.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            (void)Save();
            ADD_FAILURE() << "an unreadable save was read";
        } catch (const progress::SaveFileError& e) {
            EXPECT_EQ(e.Error().code, engine::ErrorCode::Unreadable);
        }
    }
    EXPECT_THROW(rig_.Repository().UpdateCoins(10), progress::SaveFileError);
    EXPECT_THROW((void)rig_.Repository().AddItem(rig_.Make("Shotgun.weapon")), progress::SaveFileError);
    // Neither the tick nor the close may write here, even though changes were attempted, since no
    // save was ever loaded.
    rig_.LateTickAt(5);
    rig_.Close();
    EXPECT_EQ(rig_.FileBytes(), damaged);
}

// A balance that is not a number passes every funds test (NaN compares false both ways) and is
// written back for good: such a save is unreadable, and kept aside as other unreadable saves are.
TEST_F(PlayerInventoryRepositoryTest, ASaveWhoseMoneyOrGemsAreNotFiniteIsUnreadableAndKept) {
    // The two balances differ so that the bytes of each can be found in the serialised record and
    // replaced separately.
    constexpr float kMoney = 1234.5f;
    constexpr float kGems = 77.25f;
    const float kNotFinite[] = {std::numeric_limits<float>::quiet_NaN(),
                                std::numeric_limits<float>::infinity(),
                                -std::numeric_limits<float>::infinity()};
    const auto aside =
        rig_.Storage().Folder().Path() / engine::SaveStorage::kDamagedFolder / "player.inventoryData";
    for (const float stored : {kMoney, kGems}) {
        for (const float wrong : kNotFinite) {
            rig_.Close();
            // Clears what the previous round set aside, so the copy examined below belongs to this
            // round.
            std::filesystem::remove_all(aside.parent_path());
            core::PlayerInventoryData data;
            data.Money = kMoney;
            data.Gems = kGems;
            std::vector<std::uint8_t> bytes = progress::PlayerInventoryDataRecord().Write(data);
            std::uint8_t pattern[sizeof(float)];
            std::memcpy(pattern, &stored, sizeof pattern);
            // Finds the four bytes of the chosen balance as they lie in memory and overwrites them
            // in place. The length of the record stays the same, so the value is the one thing
            // wrong with it. A pattern that is not found ends the test before the end iterator is
            // written through.
            const auto at = std::search(bytes.begin(), bytes.end(), std::begin(pattern), std::end(pattern));
            ASSERT_NE(at, bytes.end());
            std::memcpy(&*at, &wrong, sizeof wrong);
            ASSERT_TRUE(rig_.Storage().WriteBytes(progress::PlayerSaveFile(), bytes));
            rig_.Open();
            engine::LogCapture log;
            EXPECT_EQ(Save()->Money, 0) << "read a save holding " << wrong;
            EXPECT_TRUE(log.ContainsPart("not a finite number"));
            rig_.Close();
            EXPECT_EQ(engine::Files::ReadAllBytes(aside).Value(), bytes);
            rig_.Open();
        }
    }
}

TEST_F(PlayerInventoryRepositoryTest, AnAmountThatIsNotFiniteIsNeverWritten) {
    SetMoney(3);
    const auto before = rig_.FileBytes();
    // Adding NaN to 3 gives NaN, so the forced write is refused with an exception and the file
    // keeps the bytes that hold 3.
    EXPECT_THROW(rig_.Repository().UpdateCoins(std::numeric_limits<float>::quiet_NaN()),
                 progress::SaveFileError);
    EXPECT_EQ(rig_.FileBytes(), before);
}

TEST_F(PlayerInventoryRepositoryTest, ALateTickWriteThatFailsInTheBackgroundIsReportedAndNotLost) {
    testing_io::TempFolder elsewhere;
    const auto inTheWay = elsewhere.Path() / "data";  // a file where the data folder should be
    ASSERT_TRUE(engine::Files::WriteAllText(inTheWay, "in the way"));
    // Redirects background writes alone. The rig's storage still points to the real folder, which
    // is why the write made on closing can succeed later.
    rig_.WriteInBackgroundTo(inTheWay);
    Save()->Gems = 5;
    rig_.Repository().SaveInventory(Save(), false);
    rig_.LateTickAt(0.1);  // handed over; fails on the writer's thread
    // Waits without collecting the failure, so that the next late tick is the one to report it on
    // the calling thread.
    rig_.AwaitBackgroundWrites();
    EXPECT_THROW(rig_.LateTickAt(0.2), progress::SaveFileError);
    EXPECT_NO_THROW(rig_.LateTickAt(0.3)) << "each failure is reported once";
    EXPECT_FALSE(rig_.FileExists());
    rig_.Close();  // still unwritten: written when the scene ends
    EXPECT_EQ(rig_.ReadFile().Gems, 5);
}

TEST_F(PlayerInventoryRepositoryTest, AFailedForcedWriteReachesTheCallerAndStaysPending) {
    (void)Save();
    rig_.LateTickAt(0.1);
    // Makes writes through the storage fail, so the forced save throws to its caller while the
    // file keeps the money of 0 from the first tick.
    rig_.Storage().InterruptWritesAfter(3);
    EXPECT_THROW(rig_.Repository().UpdateCoins(10), progress::SaveFileError);
    EXPECT_EQ(rig_.ReadFile().Money, 0);
    rig_.Storage().InterruptWritesAfter(std::nullopt);
    // The 10 stayed in the cached save and was still marked as unwritten, so the first tick past
    // the due time at 3 writes it without another call to UpdateCoins.
    rig_.LateTickAt(3.5);  // tried again when due
    EXPECT_EQ(rig_.ReadFile().Money, 10);
}

}  // namespace
