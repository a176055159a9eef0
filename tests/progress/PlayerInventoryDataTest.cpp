/*
 * Covers the save's collections and the operations that fill them. Items come from a real factory
 * set up with test configurations; AddToInventory turns them into saved records, while the loadout
 * operations keep a separate set of equipped names that GetActiveLoadout matches against the owned
 * entries. The set and map underneath are tested on their own for order and duplicates. At the
 * end, stored seed files are read and written again to show that existing saves keep their exact
 * bytes.
 */
#include "core/saves/PlayerInventoryData.h"
#include "engine/log/Log.h"
#include "fuzz/NrbfSeeds.h"
#include "inventory/items/InventoryItemFactory.h"
#include "inventory/items/InventoryItemFactoryFacade.h"
#include "progress/PlayerInventoryDataOperations.h"
#include "progress/PlayerInventoryDataRecord.h"
#include "tests/inventory/ItemConfigurations.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

using namespace tarnwell;
using core::InventoryEntries;
using core::OrdnanceInventoryItemMetaData;
using core::PlayerInventoryData;
using core::SavedItemRecords;
using core::TextMap;
using core::TextSet;
using core::WeaponInventoryItemMetaData;

class PlayerInventoryDataTest : public ::testing::Test {
protected:
    std::shared_ptr<core::IInventoryItem> Make(std::string_view name) {
        return facade_.Create(name, nullptr);
    }

    std::shared_ptr<core::PrefabConfigurationProvider> lookup_ = testing_items::Lookup();
    std::shared_ptr<inventory::InventoryItemFactory> factory_ =
        std::make_shared<inventory::InventoryItemFactory>(nullptr, lookup_, nullptr, lookup_, nullptr);
    // The facade gets the factory through the lambda, which captures this; factory_ in turn is
    // built from lookup_, so the fields keep this order.
    inventory::InventoryItemFactoryFacade facade_{[this] { return factory_; }};
};

TEST_F(PlayerInventoryDataTest, OwnedItemsAreAddedOnceAndStocksMerge) {
    PlayerInventoryData save;
    // A null item adds nothing but still creates the missing map.
    progress::AddToInventory(save, nullptr, facade_);
    ASSERT_TRUE(save.Inventory.has_value());  // made on first use

    auto rifle = Make("Rifle.weapon");
    rifle->InitialiseFromMetaData({std::make_shared<WeaponInventoryItemMetaData>("RifleShell.ammo", 12)});
    progress::AddToInventory(save, rifle, facade_);
    progress::AddToInventory(save, Make("Rifle.weapon"), facade_);  // owned: keeps its ammunition
    EXPECT_EQ(*save.Inventory->Find("Rifle.weapon"),
              SavedItemRecords{WeaponInventoryItemMetaData("RifleShell.ammo", 12)});

    // The box is filed under the stock it refills, RifleShell.ammo, and not under its own name;
    // the first record still names the box.
    progress::AddToInventory(save, Make("RifleAmmoBox.ammo"), facade_);
    EXPECT_EQ(*save.Inventory->Find("RifleShell.ammo"),
              SavedItemRecords{OrdnanceInventoryItemMetaData("RifleAmmoBox.ammo", 25)});
    // The second box merges into that stock: 25 + 25 = 50, and the record now names the stock.
    progress::AddToInventory(save, Make("RifleAmmoBox.ammo"), facade_);
    EXPECT_EQ(*save.Inventory->Find("RifleShell.ammo"),
              SavedItemRecords{OrdnanceInventoryItemMetaData("RifleShell.ammo", 50)});

    // Wallets and plain items are not kept here, nor stocks that name no stock to go into.
    engine::LogCapture log;
    progress::AddToInventory(save, Make("50000Case.money"), facade_);
    progress::AddToInventory(save, Make("RDX.explosive"), facade_);
    progress::AddToInventory(save, Make("Energy_Ammo_Box.ammo"), facade_);
    EXPECT_TRUE(log.Contains("PlayerInventoryData: Energy_Ammo_Box.ammo has no AmmoPrefab and is not saved"));
    // Just Rifle.weapon and RifleShell.ammo are there; the three calls above added no entry.
    EXPECT_EQ(save.Inventory->Size(), 2u);
    EXPECT_FALSE(save.Inventory->Contains(""));
}

TEST_F(PlayerInventoryDataTest, TheActiveLoadoutIsTheEquippedOwnedEntriesInOwnedOrder) {
    PlayerInventoryData save;
    EXPECT_TRUE(save.GetActiveLoadout().Empty());
    save.Inventory = InventoryEntries{{"Pistol.weapon", {}}, {"Rifle.weapon", {}}, {"RifleShell.ammo", {}}};
    EXPECT_TRUE(save.GetActiveLoadout().Empty());
    progress::AddToActiveLoadout(save, *Make("Rifle.weapon"));
    // Not owned, yet accepted: the set isn't checked against the inventory on adding, and
    // GetActiveLoadout leaves such names out.
    progress::AddToActiveLoadout(save, *Make("Sword.weapon"));
    progress::AddToActiveLoadout(save, *Make("Pistol.weapon"));
    progress::AddToActiveLoadout(save, *Make("Rifle.weapon"));
    EXPECT_EQ(save.ActiveLoadout, (TextSet{"Rifle.weapon", "Sword.weapon", "Pistol.weapon"}));
    // Order comes from Inventory, so Pistol precedes Rifle although Rifle was equipped first.
    const auto loadout = save.GetActiveLoadout();
    ASSERT_EQ(loadout.Size(), 2u);
    EXPECT_EQ(loadout.Entries()[0].first, "Pistol.weapon");
    EXPECT_EQ(loadout.Entries()[1].first, "Rifle.weapon");
    progress::RemoveFromActiveLoadout(save, *Make("Sword.weapon"));
    progress::RemoveFromActiveLoadout(save, *Make("Sword.weapon"));
    EXPECT_EQ(save.ActiveLoadout, (TextSet{"Rifle.weapon", "Pistol.weapon"}));
}

TEST(SaveCollectionsTest, NeitherTheLoadoutNorTheOwnedItemsCanHoldANameTwice) {
    TextSet set{"a", "b", "a"};
    EXPECT_EQ(set.Items(), (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(set.Add("b"));
    // Where the initialiser list drops a repeat, FromUnique refuses the whole input.
    EXPECT_FALSE(TextSet::FromUnique({"x", "y", "x"}).has_value());

    TextMap<int> map{{"k", 1}, {"j", 2}, {"k", 3}};
    EXPECT_EQ(map.Size(), 2u);
    EXPECT_EQ(*map.Find("k"), 1);
    EXPECT_FALSE(map.Add("j", 5));
    // Set overwrites in place, so j keeps its second position, and appends a name that is new.
    map.Set("j", 5);
    map.Set("new", 6);
    EXPECT_EQ(map.Entries(), (std::vector<std::pair<std::string, int>>{{"k", 1}, {"j", 5}, {"new", 6}}));
    EXPECT_FALSE((TextMap<int>::FromUnique({{"k", 1}, {"k", 2}}).has_value()));
    EXPECT_TRUE(map.Remove("k"));
    EXPECT_FALSE(map.Remove("k"));
}

// The path is relative, so the tests must run from the folder that holds fuzz. A file that can't
// be opened gives an empty buffer.
std::vector<std::uint8_t> Fixture(const char* name) {
    std::ifstream file(std::string("fuzz/corpus/nrbf/") + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The seed files were written by the build before the save's set and map could not hold
// duplicates; the seeds' own builder gives the values they hold.
TEST(PreviousSaveFilesTest, SavesWrittenByTheEarlierBuildStillRead) {
    for (const auto& [name, seed] : fuzz::NrbfSeeds()) {
        // Searching backwards from position 0 can match at the start alone, so this keeps the
        // names beginning with player-.
        if (name.rfind("player-", 0) != 0)
            continue;
        const auto bytes = Fixture(name.c_str());
        const auto read = progress::PlayerInventoryDataRecord().Read(bytes);
        ASSERT_TRUE(read) << name << ": " << read.Error().message;
        EXPECT_EQ(read.Value(), progress::PlayerInventoryDataRecord().Read(seed).Value()) << name;
        // And this build writes the very same bytes.
        EXPECT_EQ(progress::PlayerInventoryDataRecord().Write(read.Value()), bytes) << name;
    }
    const auto stocked = progress::PlayerInventoryDataRecord().Read(Fixture("player-stocked")).Value();
    EXPECT_EQ(stocked.ActiveLoadout, TextSet{"Rifle.weapon"});
    EXPECT_EQ(stocked.Inventory->Size(), 4u);
}

}  // namespace
