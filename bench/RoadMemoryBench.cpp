// The peak memory of the program through the whole road: the scenario test that plays it (sign-in
// to the map builder's level, twice in two fresh data folders) runs once in this process, and the
// kernel's high-water mark of its resident memory is read afterwards. Run by hand from an
// optimised build without sanitizers; the road's pictures are made without pixels, as in the test.
#include "bench/ProcessMemory.h"

#include <benchmark/benchmark.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

void BM_WholeRoadPeakMemory(benchmark::State& state) {
    for (auto _ : state) {
        ::testing::GTEST_FLAG(filter) = "WholeRoadTest.*";
        if (RUN_ALL_TESTS() != 0)
            state.SkipWithError("the road did not reach its end");
    }
    state.counters["peak_MB"] = static_cast<double>(bench::StatusKilobytes("VmHWM")) / 1024.0;
    state.counters["rss_at_end_MB"] = static_cast<double>(bench::StatusKilobytes("VmRSS")) / 1024.0;
}
// The test can run once in a process.
BENCHMARK(BM_WholeRoadPeakMemory)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("ALSOFT_DRIVERS", "null", 1);
    ::setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
    ::testing::InitGoogleTest(&argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
