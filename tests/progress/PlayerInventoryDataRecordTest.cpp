/*
 * Pins the saved form of the player's inventory and how it survives damage. The records turn a
 * PlayerInventoryData into bytes and back, and the first tests check class names, member order and
 * full round trips without touching the disk. The fixture then runs the same records through
 * SaveStorage to check the error codes for missing and damaged files, and cuts writes short at
 * each possible length to show that a save is replaced whole or not at all.
 */
#include "progress/PlayerInventoryDataRecord.h"

#include "engine/io/Files.h"
#include "tests/engine/io/TempFolder.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using tarnwell::core::InventoryEntries;
using tarnwell::core::OrdnanceInventoryItemMetaData;
using tarnwell::core::PlayerInventoryData;
using tarnwell::core::SavedItemRecords;
using tarnwell::core::TextSet;
using tarnwell::core::WeaponInventoryItemMetaData;
using tarnwell::progress::PlayerInventoryDataRecord;
using tarnwell::progress::PlayerSaveFile;

// Covers several shapes of inventory entry: one weapon record, a weapon without ammunition stored
// as an empty name with -1, two records under one weapon, an ordnance stock and an owned item with
// no records. AvailableCharacterPrefabNames stays unset.
PlayerInventoryData Played() {
    PlayerInventoryData save;
    save.PlayerCharacterPrefabName = "Trooper.unitActor";
    save.Inventory = InventoryEntries{
        {"Rifle.weapon", {WeaponInventoryItemMetaData{"RifleShell.ammo", 20000}}},
        {"Pistol.weapon", {WeaponInventoryItemMetaData{"", -1}}},
        {"Launcher.weapon",
         {WeaponInventoryItemMetaData{"Rocket.ammo", 4}, WeaponInventoryItemMetaData{"Flare.ammo", 2}}},
        {"RifleShell.ammo", {OrdnanceInventoryItemMetaData{"RifleShell.ammo", 250}}},
        {"Unarmed.weapon", {}},
    };
    save.ActiveLoadout = TextSet{"Rifle.weapon", "Pistol.weapon"};
    save.Money = 1234.5f;
    save.Gems = 12;
    save.AvailableLoadoutSlotCount = 3;
    save.Health = 87.25f;
    save.Shield = 10;
    return save;
}

TEST(PlayerInventoryDataRecordTest, MembersAreStoredInTheirFixedOrderUnderTheirFullName) {
    const auto& description = PlayerInventoryDataRecord().Description();
    EXPECT_EQ(description.className, "Tarnwell.Framework.Inventory.PlayerInventoryData");
    EXPECT_EQ(description.library, "Tarnwell.Framework.Inventory");
    std::vector<std::string> names;
    for (const auto& member : description.members) names.push_back(member.name);
    EXPECT_EQ(names, (std::vector<std::string>{"PlayerCharacterPrefabName", "AvailableCharacterPrefabNames",
                                               "Inventory", "ActiveLoadout", "Money", "Gems",
                                               "AvailableLoadoutSlotCount", "Health", "Shield"}));
    const auto weapon = tarnwell::progress::WeaponInventoryItemMetaDataRecord().Description();
    EXPECT_EQ(weapon.className, "Tarnwell.Framework.Inventory.WeaponInventoryItemMetaData");
    // The two item records don't share an order: the weapon begins with the count, the ordnance
    // with the prefab name.
    EXPECT_EQ(weapon.members[0].name, "OrdnanceCount");
    const auto ordnance = tarnwell::progress::OrdnanceInventoryItemMetaDataRecord().Description();
    EXPECT_EQ(ordnance.className, "Tarnwell.Framework.Inventory.OrdnanceInventoryItemMetaData");
    EXPECT_EQ(ordnance.members[0].name, "OrdnancePrefabName");

    const auto bytes = PlayerInventoryDataRecord().Write(Played());
    const std::string stream(bytes.begin(), bytes.end());
    EXPECT_NE(
        stream.find("Tarnwell.Framework.Inventory, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"),
        std::string::npos);
    EXPECT_EQ(stream.find("Tarnwell.Framework.Common"), std::string::npos);
}

TEST(PlayerInventoryDataRecordTest, SavesReadBackWhole) {
    PlayerInventoryData fresh;  // a new save: nothing owned, no lists
    // Differs from the fresh save in that its lists exist but are empty; absent and empty must not
    // collapse into each other on the way through.
    PlayerInventoryData empty;
    empty.PlayerCharacterPrefabName = "";
    empty.AvailableCharacterPrefabNames = std::vector<std::string>{};
    empty.Inventory = InventoryEntries{};
    empty.ActiveLoadout = TextSet{};
    PlayerInventoryData named = Played();
    named.AvailableCharacterPrefabNames = std::vector<std::string>{
        "H\xC3\xA9ro\xC3\xAF"
        "ne.unitActor",
        "Trooper.unitActor"};
    // The names contain two- and three-byte UTF-8 characters, so a length counted in characters
    // instead of bytes would break the round trip.
    named.Inventory->Add("\xE5\x8A\x9B.weapon",
                         SavedItemRecords{WeaponInventoryItemMetaData{"\xC3\xA9.ammo", 1}});

    for (const auto& save : {fresh, empty, Played(), named}) {
        auto read = PlayerInventoryDataRecord().Read(PlayerInventoryDataRecord().Write(save));
        ASSERT_TRUE(read) << read.Error().message;
        EXPECT_EQ(read.Value(), save);
    }
}

class PlayerSaveFileTest : public ::testing::Test {
protected:
    testing_io::TempFolder temp_;
    engine::SaveStorage storage_{engine::DataFolder(temp_.Path())};

    // For use where the read is expected to fail, as it takes the error without looking at the
    // result first.
    engine::ErrorCode ReadError() {
        return storage_.Read(PlayerSaveFile(), PlayerInventoryDataRecord()).Error().code;
    }
};

TEST_F(PlayerSaveFileTest, LivesInTheDataFolderAndDamageMakesItUnreadable) {
    EXPECT_EQ(storage_.PathOf(PlayerSaveFile()), temp_.Path() / "player.inventoryData");
    EXPECT_EQ(ReadError(), engine::ErrorCode::NotFound);

    const auto bytes = PlayerInventoryDataRecord().Write(Played());
    ASSERT_TRUE(storage_.WriteBytes(PlayerSaveFile(), std::span(bytes.data(), bytes.size() / 2)));
    EXPECT_EQ(ReadError(), engine::ErrorCode::Unreadable);

    // A complete, well-formed record of another class: it has to be refused for its type, not for
    // damaged bytes.
    const auto weapon =
        tarnwell::progress::WeaponInventoryItemMetaDataRecord().Write({"PistolShell.ammo", 5});
    ASSERT_TRUE(storage_.WriteBytes(PlayerSaveFile(), weapon));
    EXPECT_EQ(ReadError(), engine::ErrorCode::Unreadable);

    // The fixed seed gives the same noise in each run, so a failure can be repeated.
    std::mt19937 random(7);
    std::vector<std::uint8_t> noise(bytes.size());
    for (auto& b : noise) b = static_cast<std::uint8_t>(random());
    ASSERT_TRUE(storage_.WriteBytes(PlayerSaveFile(), noise));
    EXPECT_EQ(ReadError(), engine::ErrorCode::Unreadable);
}

TEST_F(PlayerSaveFileTest, ACrashAtAnyByteOfAWriteLeavesTheOldOrTheNewSave) {
    PlayerInventoryData before = Played();
    PlayerInventoryData after = Played();
    after.Money = 99999;
    after.Inventory->Add("Shotgun.weapon", SavedItemRecords{WeaponInventoryItemMetaData{"Shell.ammo", 30}});
    // Taken from the new save, so the loop's limits run from no byte at all to the complete write.
    const std::size_t size = PlayerInventoryDataRecord().Write(after).size();

    // No save yet: a cut-short first write leaves no save at all, so the game starts a new one.
    storage_.InterruptWritesAfter(size / 2);
    EXPECT_FALSE(storage_.Write(PlayerSaveFile(), PlayerInventoryDataRecord(), before));
    EXPECT_EQ(ReadError(), engine::ErrorCode::NotFound);

    storage_.InterruptWritesAfter(std::nullopt);
    ASSERT_TRUE(storage_.Write(PlayerSaveFile(), PlayerInventoryDataRecord(), before));
    for (std::size_t stop = 0; stop <= size; ++stop) {
        storage_.InterruptWritesAfter(stop);
        const bool written = storage_.Write(PlayerSaveFile(), PlayerInventoryDataRecord(), after).Ok();
        // With a limit of size - 1 the last byte is still missing and the write must fail; at size
        // it just fits.
        EXPECT_EQ(written, stop == size);
        auto read = storage_.Read(PlayerSaveFile(), PlayerInventoryDataRecord());
        ASSERT_TRUE(read) << "stopped after " << stop << ": " << read.Error().message;
        EXPECT_EQ(read.Value(), written ? after : before) << "stopped after " << stop;
        // After a successful write the old save is no longer on disk, so a further pass could not
        // expect to find it there.
        if (written)
            break;
    }
}

}  // namespace
