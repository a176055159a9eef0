// The level repository as the game meets it: loading every built-in level at start-up, and the
// map builder's save of a full 29 x 29 level (text, whole-file write with its flush, and the
// reload of every level that follows).

#include "core/levels/Level.h"
#include "core/levels/LevelJson.h"
#include "engine/assets/AssetStore.h"
#include "engine/io/SaveStorage.h"
#include "engine/scene/ComponentRegistry.h"
#include "progress/DirectoryLevelRepository.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

namespace {

using tarnwell::progress::DirectoryLevelRepository;

// Times the loading of the built-in levels, the saving of a completely filled level, and the
// making of that level's JSON text alone. The first two run a repository over the default assets
// and a scratch folder of their own; the third touches no disk, so set beside the save it shows
// how much of the cost is text. The side length gives 29 x 29 = 841 cells a grid.
constexpr std::size_t kSide = 29;

// A fresh data folder per benchmark, removed afterwards.
class DataFolder {
public:
    // The random number in the name keeps runs from sharing a folder.
    DataFolder()
        : path_(std::filesystem::temp_directory_path() /
                ("tarnwell-bench-levels-" + std::to_string(std::random_device{}()))) {
        std::filesystem::create_directories(path_);
    }
    // The error_code overload reports failure without throwing, since an exception leaving a
    // destructor would end the program.
    ~DataFolder() {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    [[nodiscard]] const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

tarnwell::core::TextGrid Full(const char* name) {
    tarnwell::core::TextGrid grid(kSide, kSide);
    for (std::size_t r = 0; r < kSide; ++r) {
        for (std::size_t c = 0; c < kSide; ++c) grid.At(r, c) = name;
    }
    return grid;
}

// Five grids are filled, 5 x 841 = 4,205 named cells, so no cell is left empty to shorten the
// text.
tarnwell::core::Level FullLevel() {
    tarnwell::core::Level level(Full("Default.terrain"), Full("WoodenCrate.gameObject"),
                                Full("Droid.unitActor"), Full("Cop.objective"),
                                tarnwell::core::Enviroment("Default.enviroment", {0.0f, 0.0f, 0.0f}),
                                Full("Default.skybox"), "GameCamera.camera", "AutoShoot.playerController");
    level.SetLevelName("Bench");
    level.SetZone("Bench");
    level.SetOrderIndex(100);
    return level;
}

void BM_LoadBuiltInLevels(benchmark::State& state) {
    // Declared first and so destroyed last, after the repository and the storage that use the
    // folder.
    DataFolder data;
    engine::ComponentRegistry registry;
    engine::AssetStore assets(engine::AssetStore::DefaultRoot(), registry);
    DirectoryLevelRepository repository(
        assets, std::make_shared<engine::SaveStorage>(engine::DataFolder(data.Path())));
    for (auto _ : state) repository.Initialize();
    state.counters["levels"] = static_cast<double>(repository.GetLevels().size());
}
BENCHMARK(BM_LoadBuiltInLevels)->Unit(benchmark::kMicrosecond);

void BM_SaveFullLevel(benchmark::State& state) {
    DataFolder data;
    engine::ComponentRegistry registry;
    engine::AssetStore assets(engine::AssetStore::DefaultRoot(), registry);
    DirectoryLevelRepository repository(
        assets, std::make_shared<engine::SaveStorage>(engine::DataFolder(data.Path())));
    // Loads the levels once, untimed, before the first save.
    repository.Initialize();
    // Built once and never changed, so each round saves the same content under the same name.
    tarnwell::core::Level level = FullLevel();
    for (auto _ : state) {
        if (!repository.SaveLevel(level).Ok())
            state.SkipWithError("the level was not saved");
    }
    // The file name follows from the level name "Bench" set in FullLevel; changing one means
    // changing the other.
    state.counters["file_bytes"] =
        static_cast<double>(std::filesystem::file_size(data.Path() / "Bench.level"));
}
BENCHMARK(BM_SaveFullLevel)->Unit(benchmark::kMicrosecond);

void BM_LevelText(benchmark::State& state) {
    const tarnwell::core::Level level = FullLevel();
    for (auto _ : state) benchmark::DoNotOptimize(tarnwell::core::LevelToJsonText(level));
}
BENCHMARK(BM_LevelText)->Unit(benchmark::kMicrosecond);

}  // namespace
