// A wave level per frame: the fight benchmark's arena, but its enemies come from a wave objective
// made by the game's objective composer, around the player one per second, until N stand; then
// one frame of one fixed step of the whole game, as the fight benchmark measures it. Spawned
// enemies are given health enough to live through the run, so the count stays N, and the player
// fires at them throughout. Also measured: the frames in which the wave spawns an enemy.
//
// The second argument switches the particle effects, damage numbers and camera shakes of the
// fight on (1) or off (0: their drivers leave the bus before the first frame), so that their cost
// is the difference of the two runs. The level camera follows the player, as in a level.
#include "actors/UnitActor.h"
#include "bench/AllocationCounter.h"
#include "bench/BulletAllocationCounter.h"
#include "composers/ObjectComposers.h"
#include "core/contracts/actors/IDamageable.h"
#include "core/contracts/feedback/ICameraEffectsDriver.h"
#include "core/contracts/feedback/IEffectsDriver.h"
#include "core/levels/WaveObjectiveSettings.h"
#include "core/settings/ColliderSettings.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "feedback/CameraEffectsDriver.h"
#include "feedback/CameraRig.h"
#include "feedback/EffectsDriver.h"
#include "level/WaveObjective.h"
#include "tests/support/FightArena.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using tarnwell_testing::FightArena;
using tarnwell_testing::FightSettings;
using Clock = std::chrono::steady_clock;
namespace core = tarnwell::core;

// Past the 3 s after which pooled effects come back, so that the pools have their steady size.
constexpr int kWarmUpSteps = 400;
constexpr int kSteps = 500;
constexpr float kHealth = 1.0e9f;
constexpr const char* kObjective = "BenchWaves.objective";

std::shared_ptr<const core::IPrefabConfiguration> WaveConfig(int enemies) {
    std::vector<std::string> names;
    for (int i = 0; i < enemies; ++i) names.emplace_back(i % 2 == 0 ? "Droid.unitActor" : "Cop.unitActor");
    core::WaveObjectiveSettings settings(true);
    // A negative spacing: every enemy is due at once, and one comes each second.
    settings.Waves.emplace_back(core::EnemySpawnType::SpawnType::SequentialAroundPlayer, std::move(names),
                                std::chrono::seconds(20), 2.0f, 0.0f, 1, "Wave Complete!", 16.0f, "", "", "");
    auto config = std::make_shared<tarnwell_testing::TestConfig>(kObjective);
    core::ColliderSettings box;
    box.Size = {1.0f, 1.0f, 1.0f};
    config->Set(core::Config::ColliderSettings, box)
        .Set(core::Config::ObjectiveSettings, std::move(settings));
    return config;
}

FightSettings Settings(int enemies) {
    FightSettings settings;
    settings.enemies = 0;
    settings.playerAt = {0.0f, 0.0f, -10.0f};
    settings.health = kHealth;
    settings.configurations = {WaveConfig(enemies)};
    return settings;
}

std::filesystem::path DataFolder() {
    return std::filesystem::temp_directory_path() / ("tarnwell-wave-bench-" + std::to_string(::getpid()));
}

double Microseconds(Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

// Gives every newly spawned character the benchmark's health; answers how many are alive.
int Harden(FightArena& arena, std::vector<tarnwell::actors::UnitActor*>& hardened) {
    int living = 0;
    for (auto* actor : arena.world.FindObjectsOfType<tarnwell::actors::UnitActor>()) {
        if (&actor->Owner() == arena.Player() || actor->IsDead())
            continue;
        ++living;
        if (std::find(hardened.begin(), hardened.end(), actor) == hardened.end()) {
            actor->InitialiseHealth(kHealth, 0.0f);
            hardened.push_back(actor);
        }
    }
    return living;
}

// The level camera following the player; with `effects` off, the effects drivers unsubscribed.
void SetUpFeedback(FightArena& arena, bool effects) {
    if (engine::Camera* camera = engine::Camera::Main(arena.world))
        camera->Owner().GetComponent<tarnwell::feedback::CameraRig>()->Init(*arena.Player(), *camera);
    if (effects)
        return;
    auto visual = arena.Scope().Resolve<core::IEffectsDriver>();
    dynamic_cast<tarnwell::feedback::EffectsDriver&>(*visual).OnExitLevel(nullptr);
    auto camera = arena.Scope().Resolve<core::ICameraEffectsDriver>();
    dynamic_cast<tarnwell::feedback::CameraEffectsDriver&>(*camera).OnExitLevel(nullptr);
}

void BM_WaveLevel(benchmark::State& state) {
    engine::Log::SetEnabled(false);
    bench::CountBulletAllocations();
    const int n = static_cast<int>(state.range(0));
    const bool effects = state.range(1) != 0;
    const std::filesystem::path data = DataFolder();
    std::filesystem::create_directories(data);
    {
        FightArena arena(data, Settings(n));
        SetUpFeedback(arena, effects);
        engine::GameObject& objective = arena.world.CreateGameObject(kObjective);
        core::AsObjective(objective, arena.Scope());
        arena.Step();
        arena.Bus().TriggerEvent(core::EventType::LevelLoaded);
        std::vector<tarnwell::actors::UnitActor*> hardened;
        Clock::duration spawnTime{};
        Clock::duration otherTime{};
        int spawnFrames = 0;
        int otherFrames = 0;
        for (int living = 0, frames = 0; living < n && frames < 100000; ++frames) {
            const Clock::time_point t0 = Clock::now();
            arena.Step();
            const Clock::duration took = Clock::now() - t0;
            const int now = Harden(arena, hardened);
            (now > living ? spawnTime : otherTime) += took;
            (now > living ? spawnFrames : otherFrames) += 1;
            living = now;
        }
        for (int i = 0; i < kWarmUpSteps; ++i) arena.Step();
        Clock::duration engineTime{};
        long allocations = 0;
        // What the effects answer: shots (a flash and a shell each), hits (a spark and a damage
        // number, which is not pooled) and footfalls (dust).
        long shots = 0, hits = 0, footfalls = 0;
        const auto count = [&](core::EventType kind, long& counter) {
            arena.Bus().StartListening(kind, core::EventListener::FromClosure(
                                                 [&counter](const core::EventPayloadPtr&) { ++counter; }));
        };
        count(core::EventType::WeaponFired, shots);
        count(core::EventType::ObjectHit, hits);
        count(core::EventType::OnLeftFootDown, footfalls);
        count(core::EventType::OnRightFootDown, footfalls);
        const long bullet0 = bench::BulletAllocations();
        for (auto _ : state) {
            const long before = bench::Allocations();
            const Clock::time_point t0 = Clock::now();
            bench::TraceFrom();
            arena.Step();
            bench::TraceTo();
            engineTime += Clock::now() - t0;
            allocations += bench::Allocations() - before;
        }
        const long bullet = bench::BulletAllocations() - bullet0;
        const double steps = static_cast<double>(state.iterations());
        state.counters["engine_us"] = Microseconds(engineTime) / steps;
        state.counters["allocations"] = static_cast<double>(allocations) / steps;
        state.counters["physics_allocations"] = static_cast<double>(bullet) / steps;
        state.counters["shots"] = static_cast<double>(shots) / steps;
        state.counters["hits"] = static_cast<double>(hits) / steps;
        state.counters["footfalls"] = static_cast<double>(footfalls) / steps;
        state.counters["spawn_frame_us"] = spawnFrames > 0 ? Microseconds(spawnTime) / spawnFrames : 0.0;
        state.counters["other_frame_us"] = otherFrames > 0 ? Microseconds(otherTime) / otherFrames : 0.0;
        state.counters["living"] = Harden(arena, hardened);
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_WaveLevel)
    ->ArgNames({"enemies", "effects"})
    ->Args({40, 1})
    ->Args({40, 0})
    ->Iterations(kSteps)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
