// The largest level of the campaign built headless from its file to LevelLoaded through the real
// "Level" scene (installers, bootstrap, generator), with the navigation mesh's bake timed apart;
// then one frame of that level with its characters alive (one fixed step: fixed step, update,
// navigation, animation, late update; no rendering) against the fight's frame with as many
// enemies; and a level's frame drawn off screen without and with shadows.
#include "bench/OffscreenDevice.h"
#include "engine/log/Log.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"
#include "tests/level/LevelRun.h"
#include "tests/support/FightArena.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;
using tarnwell_testing::LevelRun;

constexpr int kWarmUpSteps = 100;
constexpr int kSteps = 300;

size_t Filled(const tarnwell::core::TextGrid& grid) {
    size_t n = 0;
    for (size_t r = 0; r < grid.Rows(); ++r)
        for (size_t c = 0; c < grid.Columns(); ++c) n += grid.At(r, c).empty() ? 0 : 1;
    return n;
}

// The level with the most placed objects, characters and objectives.
std::shared_ptr<tarnwell::core::ILevel> Largest(const LevelRun& run) {
    std::shared_ptr<tarnwell::core::ILevel> largest;
    size_t most = 0;
    for (const auto& level : run.levels->GetLevels()) {
        const size_t placed =
            Filled(level->GameObjects()) + Filled(level->Enemies()) + Filled(level->Objectives());
        if (placed > most) {
            most = placed;
            largest = level;
        }
    }
    return largest;
}

double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

int Characters(engine::World& world) {
    int n = 0;
    for (engine::Scene* scene : world.LoadedScenes())
        for (engine::GameObject* root : scene->RootObjects()) n += root->CompareTag("Enemy") ? 1 : 0;
    return n;
}

void BM_BuildLargestLevel(benchmark::State& state) {
    engine::Log::SetEnabled(false);
    Clock::duration navigation{};
    std::string name;
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<LevelRun>();
        const auto level = Largest(*run);
        name = level->LevelName();
        state.ResumeTiming();
        if (!run->Open(level->LevelName(), level->Zone())) {
            state.SkipWithError("the level did not load");
            break;
        }
        state.PauseTiming();
        // The bake again, alone: the same surface over the same tiles.
        auto* surface = run->Generator()->TerrainParent()->GetComponent<engine::NavMeshSurface>();
        const Clock::time_point t0 = Clock::now();
        surface->BuildNavMesh();
        navigation += Clock::now() - t0;
        run.reset();
        state.ResumeTiming();
    }
    state.counters["navigation_ms"] = Milliseconds(navigation) / static_cast<double>(state.iterations());
    state.SetLabel(name);
}
BENCHMARK(BM_BuildLargestLevel)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_LevelFrameAgainstFight(benchmark::State& state) {
    engine::Log::SetEnabled(false);
    LevelRun run;
    const auto level = Largest(run);
    if (!run.Open(level->LevelName(), level->Zone())) {
        state.SkipWithError("the level did not load");
        return;
    }
    run.test.Steps(kWarmUpSteps);
    const int characters = Characters(run.test.world);
    Clock::duration levelTime{};
    for (auto _ : state) {
        const Clock::time_point t0 = Clock::now();
        run.test.Steps(1);
        levelTime += Clock::now() - t0;
    }
    const double steps = static_cast<double>(state.iterations());

    // The fight with as many enemies, stepped as often.
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("tarnwell-level-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(data);
    double fightUs = 0.0;
    {
        tarnwell_testing::FightSettings settings;
        settings.enemies = characters;
        settings.seed = 1;
        settings.playerAt = {0.0f, 0.0f, -10.0f};
        settings.health = 1.0e9f;
        tarnwell_testing::FightArena arena(data, settings);
        for (int i = 0; i < kWarmUpSteps; ++i) arena.Step();
        Clock::duration fightTime{};
        for (int i = 0; i < state.iterations(); ++i) {
            const Clock::time_point t0 = Clock::now();
            arena.Step();
            fightTime += Clock::now() - t0;
        }
        fightUs = 1.0e3 * Milliseconds(fightTime) / steps;
    }
    std::filesystem::remove_all(data);
    const double levelUs = 1.0e3 * Milliseconds(levelTime) / steps;
    state.counters["level_us"] = levelUs;
    state.counters["fight_us"] = fightUs;
    state.counters["ratio"] = levelUs / fightUs;
    state.counters["characters"] = characters;
    state.SetLabel(level->LevelName());
}
BENCHMARK(BM_LevelFrameAgainstFight)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);

// The first level with enemies drawn off screen at phone size, one step and one picture a frame,
// without and with the sun's shadow map: the frame's cost of shadows.
void BM_LevelFrameDrawn(benchmark::State& state) {
    engine::Log::SetEnabled(false);
    constexpr int kWidth = 960, kHeight = 540;
    auto device = bench::MakeOffscreenDevice(state, kWidth, kHeight);
    if (device == nullptr)
        return;
    tarnwell_testing::EngineModules modules = tarnwell_testing::HeadlessRender();
    modules.device = device.get();
    modules.renderSize = glm::ivec2(kWidth, kHeight);
    auto run = std::make_unique<LevelRun>(false, modules);
    std::shared_ptr<tarnwell::core::ILevel> level;
    for (const auto& each : run->levels->GetLevels()) {
        if (level == nullptr && Filled(each->Enemies()) > 2)
            level = each;
    }
    if (!run->Open(level->LevelName(), level->Zone())) {
        state.SkipWithError("the level did not load");
        return;
    }
    auto* render = run->test.render;
    render->Shadows().enabled = state.range(0) != 0;
    run->test.Steps(kWarmUpSteps / 4);
    for (auto _ : state) {
        run->test.Steps(1);
        device->Finish();
    }
    state.counters["shadow_casters"] = render->LastShadowCasterCount();
    state.counters["meshes"] = render->LastDrawCount();
    state.counters["draws"] = render->LastDrawCallCount();
    state.SetLabel(level->LevelName() + (state.range(0) != 0 ? " shadows" : " no shadows"));
    run.reset();
}
BENCHMARK(BM_LevelFrameDrawn)
    ->ArgName("shadows")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(60)
    ->Unit(benchmark::kMillisecond);

}  // namespace
