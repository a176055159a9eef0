// A level's whole frame as the crowd grows: 10, 40 and 100 droids around the player on the
// campaign's floor under its sun and skyline, booted through the real "Level" scene and given health enough
// to fight through the run, one fixed step a frame with every canvas of the level laid out at 1280 x 720;
// stepped headless and drawn off screen (the difference is the renderer's share). At 40 the heads-up display
// is also switched off, whose difference is the display's share of the frame.
#include "actors/UnitActor.h"
#include "bench/AllocationCounter.h"
#include "bench/BulletAllocationCounter.h"
#include "bench/OffscreenDevice.h"
#include "core/levels/Enviroment.h"
#include "engine/log/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "tests/level/CrowdLevel.h"
#include "tests/level/LevelRun.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <memory>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;
using tarnwell_testing::LevelRun;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
// Past the 3 s after which pooled effects come back, so that the pools have their steady size.
constexpr int kWarmUpSteps = 400;
constexpr const char* kLevel = "Crowd";

void SaveCrowd(LevelRun& run, int enemies) {
    auto level = tarnwell_testing::CrowdLevel(kLevel, enemies);
    // The sun's shadow pass is part of every campaign level's frame.
    level->SetEnviroment(tarnwell::core::Enviroment("Default.enviroment", {0.0f, 0.0f, 0.0f}));
    run.Save(*level);
}

// Everyone lives through the run; the count of the living is returned.
int Harden(engine::World& world) {
    int living = 0;
    for (auto* actor : world.FindObjectsOfType<tarnwell::actors::UnitActor>()) {
        if (actor->IsDead())
            continue;
        actor->InitialiseHealth(1.0e9f, 0.0f);
        ++living;
    }
    return living;
}

void SwitchOffTheDisplay(engine::World& world) {
    for (auto* canvas : world.FindObjectsOfType<engine::Canvas>()) canvas->Owner().SetActive(false);
}

// Time on the processor of every thread of the process (the driver's drawing threads included) and of
// the frame loop's thread alone (which also prepares the driver's vertices): unlike the frame's time,
// they hardly change with what else the machine runs.
double CpuMilliseconds(clockid_t clock) {
    timespec t{};
    ::clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

struct Crowd {
    std::unique_ptr<engine::GraphicsDevice> device;
    std::unique_ptr<LevelRun> run;
};

// The crowd's level booted and settled; none (and the benchmark skipped) on failure.
std::unique_ptr<Crowd> Boot(benchmark::State& state, int enemies, bool drawn, bool hud) {
    engine::Log::SetEnabled(false);
    bench::CountBulletAllocations();
    auto crowd = std::make_unique<Crowd>();
    tarnwell_testing::EngineModules modules = tarnwell_testing::HeadlessRender();
    if (drawn) {
        crowd->device = bench::MakeOffscreenDevice(state, kWidth, kHeight);
        if (crowd->device == nullptr)
            return nullptr;
        modules.device = crowd->device.get();
        modules.renderSize = glm::ivec2(kWidth, kHeight);
    }
    crowd->run = std::make_unique<LevelRun>(false, modules);
    engine::World& world = crowd->run->test.world;
    if (!drawn) {
        // Drawn runs get the program's interface with the device; headless ones lay it out alike.
        engine::UiSettings settings;
        settings.headlessScreenSize = {kWidth, kHeight};
        world.AddModule(std::make_unique<engine::UiSystem>(world, settings));
    }
    SaveCrowd(*crowd->run, enemies);
    if (!crowd->run->Open(kLevel, "Tests")) {
        state.SkipWithError("the level did not load");
        return nullptr;
    }
    // The development build's game turns information lines on at its start; a player's build has
    // them off.
    engine::Log::SetEnabled(false);
    Harden(world);
    // Off before the warm-up: the fight shows each droid's bar again as it engages, and those
    // bars then have their steady state too when the frames are measured.
    if (!hud)
        SwitchOffTheDisplay(world);
    crowd->run->test.Steps(kWarmUpSteps);
    return crowd;
}

void Measure(benchmark::State& state, Crowd& crowd) {
    Clock::duration frames{};
    double work = 0.0;
    double mainWork = 0.0;
    long allocations = 0;
    const long bullet0 = bench::BulletAllocations();
    for (auto _ : state) {
        const long before = bench::Allocations();
        const double work0 = CpuMilliseconds(CLOCK_PROCESS_CPUTIME_ID);
        const double mainWork0 = CpuMilliseconds(CLOCK_THREAD_CPUTIME_ID);
        const Clock::time_point t0 = Clock::now();
        bench::TraceFrom();
        crowd.run->test.Steps(1);
        if (crowd.device != nullptr)
            crowd.device->Finish();
        bench::TraceTo();
        frames += Clock::now() - t0;
        work += CpuMilliseconds(CLOCK_PROCESS_CPUTIME_ID) - work0;
        mainWork += CpuMilliseconds(CLOCK_THREAD_CPUTIME_ID) - mainWork0;
        allocations += bench::Allocations() - before;
    }
    const long bullet = bench::BulletAllocations() - bullet0;
    const double steps = static_cast<double>(state.iterations());
    state.counters["frame_ms"] = std::chrono::duration<double, std::milli>(frames).count() / steps;
    state.counters["all_threads_cpu_ms"] = work / steps;
    state.counters["main_thread_cpu_ms"] = mainWork / steps;
    state.counters["allocations"] = static_cast<double>(allocations) / steps;
    state.counters["physics_allocations"] = static_cast<double>(bullet) / steps;
    state.counters["characters"] = Harden(crowd.run->test.world);
    state.counters["enemies"] = static_cast<double>(crowd.run->Generator()->GetEnemies().size());
    if (crowd.device != nullptr) {
        state.counters["meshes"] = crowd.run->test.render->LastDrawCount();
        state.counters["draws"] = crowd.run->test.render->LastDrawCallCount();
        state.counters["shadow_casters"] = crowd.run->test.render->LastShadowCasterCount();
    }
}

void BM_CrowdFrame(benchmark::State& state) {
    const int enemies = static_cast<int>(state.range(0));
    const bool drawn = state.range(1) != 0;
    auto crowd = Boot(state, enemies, drawn, true);
    if (crowd == nullptr)
        return;
    Measure(state, *crowd);
    state.SetLabel(drawn ? "drawn" : "headless");
}
BENCHMARK(BM_CrowdFrame)
    ->ArgNames({"enemies", "drawn"})
    ->ArgsProduct({{10, 40, 100}, {0, 1}})
    ->Iterations(120)
    ->Unit(benchmark::kMillisecond);

void BM_CrowdFrameWithoutDisplay(benchmark::State& state) {
    const bool drawn = state.range(0) != 0;
    auto crowd = Boot(state, 40, drawn, false);
    if (crowd == nullptr)
        return;
    Measure(state, *crowd);
    state.SetLabel(drawn ? "display off, drawn" : "display off, headless");
}
BENCHMARK(BM_CrowdFrameWithoutDisplay)
    ->ArgName("drawn")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(120)
    ->Unit(benchmark::kMillisecond);

}  // namespace
