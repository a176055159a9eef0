// A level's frame: enemies looking up tags and types, a mostly idle crowd of components and
// tasks against a hand-written floor, a template made and destroyed, a pooled projectile.
#include "core/prefabs/PooledGamePrefabRepository.h"
#include "engine/assets/AssetStore.h"
#include "engine/log/Log.h"
#include "engine/scene/ObjectPlan.h"
#include "engine/scene/World.h"
#include "tests/core/prefabs/PrefabWorld.h"

#include <benchmark/benchmark.h>

#include <coroutine>
#include <memory>
#include <vector>

// The floor's objects. Outside the unnamed namespace and out of line, so that the optimiser can
// neither prove that every object is a mover nor inline its update: left alone it turned the
// loop of virtual updates into a loop of adds, which no frame of a game with many component
// types gets.
namespace level_frame_floor {
struct PlainBase {
    virtual ~PlainBase() = default;
    virtual void Update() = 0;
};
struct PlainMover final : PlainBase {
    float x = 0;
    [[gnu::noinline]] void Update() override { x += 1.0f; }
};
}  // namespace level_frame_floor

namespace {

// An enemy root's per-frame code: face the camera, find the player, look at its own parts.
struct Billboard : engine::Component {
    float sum = 0;
    void Update() override {
        if (engine::GameObject* camera = GetWorld().FindWithTag("MainCamera"))
            sum += camera->GetTransform().Position().x;
        if (engine::GameObject* player = GetWorld().FindWithTag("Player"))
            sum += player->GetTransform().Position().y;
    }
};
struct Part : engine::Component {};
struct Target : engine::Component {};

void BM_EnemiesLookingUpTagsAndTypes(benchmark::State& state) {
    const int enemies = static_cast<int>(state.range(0));
    engine::World world;
    world.CreateEmptyScene("Level");
    for (int i = 0; i < enemies; ++i) {
        engine::GameObject& enemy = world.CreateGameObject("Enemy");
        enemy.SetTag("Enemy");
        enemy.AddComponent<Billboard>();
        for (int c = 0; c < 9; ++c) enemy.CreateChild("Bone").AddComponent<Part>();
    }
    world.CreateGameObject("Player").SetTag("Player");
    world.CreateGameObject("Camera").SetTag("MainCamera");
    world.CreateGameObject("Target").AddComponent<Target>();
    world.Step(1.0f / 60.0f);
    for (auto _ : state) {
        world.Step(1.0f / 60.0f);
        benchmark::DoNotOptimize(world.FindObjectOfType<Target>());
    }
    state.SetItemsProcessed(state.iterations() * enemies);
}
BENCHMARK(BM_EnemiesLookingUpTagsAndTypes)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

struct Mover : engine::Component {
    float x = 0;
    void Update() override { x += 1.0f; }
};
struct Idle : engine::Component {
    float x = 0;
};

engine::Task Sleeping() {
    for (;;) co_await engine::WaitSeconds(1000.0f);
}
engine::Task EveryFrame(int& counter) {
    for (;;) {
        ++counter;
        co_await engine::NextFrame();
    }
}

// 10,000 live components (1,000 of them update) and 10,000 tasks, sleeping or resumed each frame.
void BM_WorldFrame(benchmark::State& state) {
    const bool resumed = state.range(0) != 0;
    engine::World world;
    world.CreateEmptyScene("Level");
    int counter = 0;
    for (int i = 0; i < 10000; ++i) {
        engine::GameObject& o = world.CreateGameObject("O");
        engine::Component& c =
            i % 10 == 0 ? static_cast<engine::Component&>(o.AddComponent<Mover>()) : o.AddComponent<Idle>();
        c.StartTask(resumed ? EveryFrame(counter) : Sleeping());
    }
    world.Step(1.0f / 60.0f);
    for (auto _ : state) world.Step(1.0f / 60.0f);
    benchmark::DoNotOptimize(counter);
}
BENCHMARK(BM_WorldFrame)->ArgName("resumed")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The floor: the same work by hand. 1,000 virtual updates and 10,000 coroutines resumed by a
// plain loop (or, sleeping, not touched at all).
using level_frame_floor::PlainBase;
using level_frame_floor::PlainMover;

struct PlainCoroutine {
    struct promise_type {
        PlainCoroutine get_return_object() {
            return {std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {}
    };
    std::coroutine_handle<promise_type> handle;
};
PlainCoroutine PlainEveryFrame(int& counter) {
    for (;;) {
        ++counter;
        co_await std::suspend_always{};
    }
}

void BM_PlainFloor(benchmark::State& state) {
    const bool resumed = state.range(0) != 0;
    std::vector<std::unique_ptr<PlainBase>> movers;
    for (int i = 0; i < 1000; ++i) movers.push_back(std::make_unique<PlainMover>());
    int counter = 0;
    std::vector<std::coroutine_handle<>> tasks;
    for (int i = 0; i < 10000; ++i) tasks.push_back(PlainEveryFrame(counter).handle);
    for (auto _ : state) {
        for (auto& m : movers) m->Update();
        if (resumed) {
            for (auto h : tasks) h.resume();
        }
        benchmark::ClobberMemory();
    }
    for (auto h : tasks) h.destroy();
    benchmark::DoNotOptimize(counter);
}
BENCHMARK(BM_PlainFloor)->ArgName("resumed")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A 30-object template with 60 components (two a node), made and destroyed.
void BM_InstantiateTemplate30x60(benchmark::State& state) {
    engine::World world;
    world.Registry().Register<Mover>("Mover").Field("x", &Mover::x);
    world.Registry().Register<Idle>("Idle").Field("x", &Idle::x);
    world.CreateEmptyScene("Level");
    auto node = [&](std::string name) {
        engine::ObjectDesc d;
        d.name = std::move(name);
        d.components.push_back({world.Registry().Find("Mover"), true, {{"x", 2.0f}}, {}});
        d.components.push_back({world.Registry().Find("Idle"), true, {{"x", 3.0f}}, {}});
        return d;
    };
    engine::ObjectDesc root = node("Soldier");
    for (int i = 0; i < 5; ++i) {
        engine::ObjectDesc limb = node("Limb" + std::to_string(i));
        for (int j = 0; j < 4; ++j) limb.children.push_back(node("Bone" + std::to_string(j)));
        root.children.push_back(limb);
    }
    root.children.push_back(node("Weapon"));
    root.children.push_back(node("Hat"));
    root.children.push_back(node("Shadow"));
    root.children.push_back(node("Light"));
    // Planned once, as the template store does when it caches a template.
    const engine::ObjectPlan plan = engine::ObjectPlan::Compile(root, world.Registry());
    for (auto _ : state) {
        auto& made = world.Instantiate(plan);
        world.Destroy(made);
        world.Step(0.0f);
    }
}
BENCHMARK(BM_InstantiateTemplate30x60)->Unit(benchmark::kMicrosecond);

// A pooled projectile taken out and handed back; each round includes the frame that files it.
void BM_PooledProjectileOutAndBack(benchmark::State& state) {
    engine::Log::SetEnabled(false);
    // The first templates only: among all of the content, some "Particles" templates need
    // components this fixture does not register, and a label load with one unreadable member fails.
    tarnwell::core::testing::PrefabWorld fixture{tarnwell::core::testing::FirstTemplates()};
    fixture.Start();
    fixture.Run(fixture.Store().LoadAssetsGroupsAsync({"Particles", "GameObject"}));
    auto& pool = fixture.Pool();
    const glm::quat noTurn(1, 0, 0, 0);
    for (auto _ : state) {
        tarnwell::core::PooledObject* shot =
            pool.GetGameObject("HitSpark.particles", glm::vec3(1, 2, 3), noTurn, nullptr);
        if (shot == nullptr) {
            state.SkipWithError("no template");
            break;
        }
        pool.Destroy(*shot, 0.0f);
        fixture.world.Step(1.0f);
    }
}
BENCHMARK(BM_PooledProjectileOutAndBack)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// Closing a scene of many roots must be linear in their number.
void BM_CloseSceneWithManyRoots(benchmark::State& state) {
    const int roots = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        engine::World world;
        world.RegisterScene("Empty", [](engine::Scene&) {});
        engine::Scene& crowded = world.CreateEmptyScene("Crowded");
        for (int i = 0; i < roots; ++i) crowded.CreateGameObject("Root").AddComponent<Idle>();
        world.LoadScene("Empty");
        state.ResumeTiming();
        world.Step(0.0f);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CloseSceneWithManyRoots)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
