// The start-up thumbnail loader over the whole packaged catalogue, drawing through a hidden GL ES
// context: a first start (empty thumbnail cache: every template rendered, encoded and written)
// and a second start (every thumbnail read back from its file). Frames are stepped as fast as
// they come; the program paces them to the display. Peak memory is the process's high-water mark.
#include "bench/OffscreenDevice.h"
#include "core/contracts/ui/ISnapshotLoader.h"
#include "tests/engine/io/TempFolder.h"
#include "tests/ui/ThumbnailWorld.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>

namespace {

using tarnwell::ui::testing::ThumbnailWorld;

// Peak resident memory of the process, in megabytes.
double PeakMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    }
    return 0.0;
}

void RunLoadAll(benchmark::State& state, bool warm) {
    auto device = bench::MakeOffscreenDevice(state, 64, 64);
    if (device == nullptr)
        return;
    testing_io::TempFolder warmFolder;
    if (warm) {
        ThumbnailWorld first(device.get(), warmFolder.Path());
        first.Run(first.Scope().Resolve<tarnwell::core::ISnapshotLoader>()->LoadAll());
    }
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto cold = std::make_unique<testing_io::TempFolder>();
        auto game = std::make_unique<ThumbnailWorld>(device.get(), warm ? warmFolder.Path() : cold->Path());
        auto loader = game->Scope().Resolve<tarnwell::core::ISnapshotLoader>();
        state.ResumeTiming();
        frames = game->Run(loader->LoadAll());
        state.PauseTiming();
        game.reset();
        cold.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
    state.counters["peak_MB"] = PeakMegabytes();
}

void BM_LoadAllFirstStart(benchmark::State& state) {
    RunLoadAll(state, false);
}
void BM_LoadAllSecondStart(benchmark::State& state) {
    RunLoadAll(state, true);
}

BENCHMARK(BM_LoadAllFirstStart)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LoadAllSecondStart)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
