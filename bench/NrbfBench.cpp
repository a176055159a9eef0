// The player save as the 3-second autosave writes it: encoding, decoding, the whole file write
// (temporary file, flush to disk, rename) of a well-stocked save, and what the frame pays when
// the background writer does the writing.

#include "engine/io/BackgroundWriter.h"
#include "engine/io/SaveStorage.h"
#include "progress/PlayerInventoryDataRecord.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

using namespace tarnwell::progress;
using namespace tarnwell::core;

PlayerInventoryData StockedSave(int weapons) {
    PlayerInventoryData save;
    save.PlayerCharacterPrefabName = "Trooper.unitActor";
    save.Inventory.emplace();
    save.ActiveLoadout.emplace();
    for (int i = 0; i < weapons; ++i) {
        const std::string weapon = "Weapon" + std::to_string(i) + ".weapon";
        const std::string ammo = "Shell" + std::to_string(i) + ".ammo";
        save.Inventory->Add(weapon, std::vector<SavedItemMetadata>{WeaponInventoryItemMetaData{ammo, 200},
                                                                   WeaponInventoryItemMetaData{"", -1}});
        save.Inventory->Add(ammo, std::vector<SavedItemMetadata>{OrdnanceInventoryItemMetaData{ammo, 5000}});
        if (i < 4)
            save.ActiveLoadout->Add(weapon);
    }
    save.Money = 123456;
    save.Gems = 78;
    save.AvailableLoadoutSlotCount = 4;
    return save;
}

void BM_WritePlayerSave(benchmark::State& state) {
    const auto save = StockedSave(static_cast<int>(state.range(0)));
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto written = PlayerInventoryDataRecord().Write(save);
        bytes = written.size();
        benchmark::DoNotOptimize(written);
    }
    state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WritePlayerSave)->Arg(10)->Arg(100)->Arg(500);

void BM_ReadPlayerSave(benchmark::State& state) {
    const auto bytes = PlayerInventoryDataRecord().Write(StockedSave(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        auto read = PlayerInventoryDataRecord().Read(bytes);
        if (!read)
            state.SkipWithError(read.Error().message.c_str());
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(BM_ReadPlayerSave)->Arg(10)->Arg(100)->Arg(500);

// What one autosave costs the frame: encode and replace the file on disk.
void BM_AutosavePlayerSaveFile(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / "tarnwell-nrbf-bench";
    std::filesystem::create_directories(folder);
    engine::SaveStorage storage{engine::DataFolder(folder)};
    const auto save = StockedSave(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        if (auto written = storage.Write(PlayerSaveFile(), PlayerInventoryDataRecord(), save); !written) {
            state.SkipWithError(written.Error().message.c_str());
        }
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_AutosavePlayerSaveFile)->Arg(10)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

// The same autosave with the write handed to the background writer: what the frame pays is the
// encoding and the hand-over; the write itself is waited for outside the measured time.
void BM_AutosaveInBackground(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / "tarnwell-nrbf-bench-background";
    std::filesystem::create_directories(folder);
    const auto save = StockedSave(static_cast<int>(state.range(0)));
    {
        engine::BackgroundWriter writer{engine::DataFolder(folder)};
        for (auto _ : state) {
            if (auto queued = writer.Write(PlayerSaveFile(), PlayerInventoryDataRecord(), save); !queued)
                state.SkipWithError(queued.Error().message.c_str());
            state.PauseTiming();
            if (!writer.Flush().empty())
                state.SkipWithError("a background write failed");
            state.ResumeTiming();
        }
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_AutosaveInBackground)->Arg(10)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
