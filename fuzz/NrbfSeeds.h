#pragma once
// Files the writer makes, for the fuzzer to start from: a sample record with every member form,
// and player saves from new to well stocked.

#include "progress/PlayerInventoryDataRecord.h"
#include "tests/engine/io/NrbfSampleRecord.h"

#include <string>
#include <utility>
#include <vector>

namespace fuzz {

inline std::vector<std::pair<std::string, std::vector<std::uint8_t>>> NrbfSeeds() {
    using namespace tarnwell::progress;
    using namespace tarnwell::core;
    sample::Sample rich;
    rich.Name = "\xC3\xA9";
    rich.Tags = std::vector<std::string>{"a", ""};
    rich.Unique = std::vector<std::string>{"u"};
    rich.ByName = std::vector<std::pair<std::string, sample::Leaf>>{{"k", {1, "v"}}};
    rich.Child = sample::Leaf{3, std::nullopt};
    rich.Mixed = {sample::Leaf{4, "m"}, sample::Flag{true}};
    rich.Children = {sample::Sample{}};

    PlayerInventoryData stocked;
    stocked.PlayerCharacterPrefabName = "Trooper.unitActor";
    stocked.AvailableCharacterPrefabNames = std::vector<std::string>{"Trooper.unitActor"};
    stocked.Inventory = InventoryEntries{
        {"Rifle.weapon",
         {WeaponInventoryItemMetaData{"RifleShell.ammo", 20000}, WeaponInventoryItemMetaData{"G.ammo", 2}}},
        {"Pistol.weapon", {WeaponInventoryItemMetaData{"", -1}}},
        {"RifleShell.ammo", {OrdnanceInventoryItemMetaData{"RifleShell.ammo", 250}}},
        {"Empty.weapon", {}}};
    stocked.ActiveLoadout = TextSet{"Rifle.weapon"};
    stocked.Money = 100;
    stocked.AvailableLoadoutSlotCount = 2;

    return {
        {"sample-empty", sample::SampleRecord().Write(sample::Sample{})},
        {"sample-rich", sample::SampleRecord().Write(rich)},
        {"player-new", PlayerInventoryDataRecord().Write(PlayerInventoryData{})},
        {"player-stocked", PlayerInventoryDataRecord().Write(stocked)},
    };
}

}  // namespace fuzz
