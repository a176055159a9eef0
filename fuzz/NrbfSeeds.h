/*
 * Fills one sample, one player save and one level's progress in memory, encodes each through its
 * own record code, and returns the bytes paired with a name. Default-built samples and saves are
 * encoded beside the filled ones, so the corpus holds both ends of each form. NrbfSeedWriter uses
 * the names as file names in one folder, so they must differ from each other.
 */
#pragma once
// Files the writer makes, for the fuzzer to start from: a sample record with every member form,
// player saves from new to well stocked, and a level's progress with every kind of objective state.

#include "core/levels/InteractiveObjectiveStatus.h"
#include "core/levels/WaveObjectiveStatus.h"
#include "progress/LevelProgressRecord.h"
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
    // One character in two UTF-8 bytes, so its byte length is 2 while its character count is 1.
    rich.Name = "\xC3\xA9";
    rich.Tags = std::vector<std::string>{"a", ""};
    rich.Unique = std::vector<std::string>{"u"};
    rich.ByName = std::vector<std::pair<std::string, sample::Leaf>>{{"k", {1, "v"}}};
    rich.Child = sample::Leaf{3, std::nullopt};
    // Two different types in one list, so each element's own type has to be written with it.
    rich.Mixed = {sample::Leaf{4, "m"}, sample::Flag{true}};
    // The inner sample is a default one, which ends the nesting after one level.
    rich.Children = {sample::Sample{}};

    PlayerInventoryData stocked;
    stocked.PlayerCharacterPrefabName = "Trooper.unitActor";
    stocked.AvailableCharacterPrefabNames = std::vector<std::string>{"Trooper.unitActor"};
    // The entries hold two, one, one and zero items, and both kinds of item data, so list lengths
    // and element types vary within one save.
    stocked.Inventory = InventoryEntries{
        {"Rifle.weapon",
         {WeaponInventoryItemMetaData{"RifleShell.ammo", 20000}, WeaponInventoryItemMetaData{"G.ammo", 2}}},
        {"Pistol.weapon", {WeaponInventoryItemMetaData{"", -1}}},
        {"RifleShell.ammo", {OrdnanceInventoryItemMetaData{"RifleShell.ammo", 250}}},
        {"Empty.weapon", {}}};
    stocked.ActiveLoadout = TextSet{"Rifle.weapon"};
    stocked.Money = 100;
    stocked.AvailableLoadoutSlotCount = 2;

    LevelProgress progress;
    progress.Name = "Checkpoint";
    progress.lastCompletedOn = "2026-12-27T07:00:00.0000000Z";
    progress.starsAwarded = 3;
    auto wave = std::make_shared<WaveObjectiveStatus>();
    wave->SetCurrentWaveNumber(2);
    wave->SetTotalWaves(5);
    // The single objective holds a wave status and the keyed one below an interactive status, so
    // both classes pass through the encoder.
    progress.Objective = wave;
    auto talk = std::make_shared<InteractiveObjectiveStatus>();
    talk->SetIsComplete(true);
    talk->SetObjectiveCompletionType(ObjectiveType::Interact);
    progress.Objectives.emplace()["Objective1"] = talk;

    return {
        {"progress-objectives", EncodeLevelProgress(progress).Value()},
        {"sample-empty", sample::SampleRecord().Write(sample::Sample{})},
        {"sample-rich", sample::SampleRecord().Write(rich)},
        {"player-new", PlayerInventoryDataRecord().Write(PlayerInventoryData{})},
        {"player-stocked", PlayerInventoryDataRecord().Write(stocked)},
    };
}

}  // namespace fuzz
