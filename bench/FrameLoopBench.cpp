// One frame of the loop with many live components and waiting tasks, and the container's and
// template instantiation's costs.
#include "engine/di/Container.h"
#include "engine/scene/ObjectDesc.h"
#include "engine/scene/ObjectPlan.h"
#include "engine/scene/World.h"

#include <benchmark/benchmark.h>

namespace {

// Times a frame over many updating components with sleeping tasks, lookups through a child
// container, and the making and destroying of a 20-object tree. Worlds, containers and trees are
// built before the timed loops, so setup is not measured. The two instantiation benchmarks share
// one tree and one loop and differ only in passing a compiled plan or the plain description.
struct Spinner : engine::Component {
    float angle = 0;
    void Update() override { angle += 1.0f; }
};

// At 1/60 s a step, 1000 s takes about 60,000 steps to pass, so the tasks stay suspended through
// nearly every frame; the endless loop then waits again rather than finishing.
engine::Task Waiting() {
    for (;;) co_await engine::WaitSeconds(1000.0f);
}

void BM_FrameWithComponentsAndTasks(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    engine::World world;
    world.CreateEmptyScene("Bench");
    for (int i = 0; i < n; ++i) {
        auto& spinner = world.CreateGameObject("Spinner").AddComponent<Spinner>();
        spinner.StartTask(Waiting());
    }
    // One untimed frame first, so that first-step work for the new objects and tasks stays out of
    // the figures.
    world.Step(1.0f / 60.0f);
    for (auto _ : state) world.Step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameWithComponentsAndTasks)->Arg(10000)->Unit(benchmark::kMicrosecond);

struct IService {
    virtual ~IService() = default;
};
struct Service : IService {};

void BM_ResolveSingle(benchmark::State& state) {
    engine::Container app;
    for (int i = 0; i < 50; ++i) app.Bind<Spinner>().To<Spinner>().AsTransient();
    app.Bind<IService>().To<Service>().AsSingle();
    // The child has no bindings of its own, so each lookup has to be answered from the parent.
    engine::Container scene(&app);
    for (auto _ : state) benchmark::DoNotOptimize(scene.Resolve<IService>());
}
BENCHMARK(BM_ResolveSingle);

void BM_ResolveList(benchmark::State& state) {
    engine::Container app;
    for (int i = 0; i < 122; ++i) app.Bind<IService>().To<Service>().AsSingle();
    engine::Container scene(&app);
    for (auto _ : state) benchmark::DoNotOptimize(scene.ResolveAll<IService>());
}
BENCHMARK(BM_ResolveList);

// A crate of 20 objects, each part with a component and a value.
engine::ObjectDesc CrateOf20(engine::World& world) {
    // Must come before the Find calls below, which look the type up by this name.
    world.Registry().Register<Spinner>("Spinner").Field("angle", &Spinner::angle);
    world.CreateEmptyScene("Bench");
    engine::ObjectDesc root;
    root.name = "Crate.destructible";
    // 19 children and the root make 20 objects.
    for (int i = 0; i < 19; ++i) {
        engine::ObjectDesc child;
        child.name = "Part" + std::to_string(i);
        child.components.push_back({world.Registry().Find("Spinner"), true, {{"angle", 2.0f}}, {}});
        root.children.push_back(child);
    }
    return root;
}

void MakeAndDestroy(benchmark::State& state, engine::World& world, const auto& tree) {
    for (auto _ : state) {
        auto& made = world.Instantiate(tree);
        world.Destroy(made);
        // A zero-length step inside the timed round counts any work Destroy leaves to the frame,
        // without advancing time.
        world.Step(0.0f);
    }
}

// Planned once, as the template store does when it caches a template.
void BM_InstantiateTemplateOf20(benchmark::State& state) {
    engine::World world;
    const engine::ObjectPlan plan = engine::ObjectPlan::Compile(CrateOf20(world), world.Registry());
    MakeAndDestroy(state, world, plan);
}
BENCHMARK(BM_InstantiateTemplateOf20)->Unit(benchmark::kMicrosecond);

// The same read from its data each time, as scene files are.
void BM_InstantiateTemplateOf20FromData(benchmark::State& state) {
    engine::World world;
    const engine::ObjectDesc desc = CrateOf20(world);
    MakeAndDestroy(state, world, desc);
}
BENCHMARK(BM_InstantiateTemplateOf20FromData)->Unit(benchmark::kMicrosecond);

}  // namespace
