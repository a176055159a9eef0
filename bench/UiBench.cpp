// One interface frame of a panel whose alpha fades every frame, drawn through a real GL ES
// context on SDL's off-screen surface: the geometry changes each frame, so this is the path
// that must not allocate. "allocs/frame" counts operator new calls inside the timed loop.
#include "bench/AllocationCounter.h"
#include "bench/OffscreenDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTweens.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kElements = 50;

void BM_FadingPanelFrame(benchmark::State& state) {
    auto device = bench::MakeOffscreenDevice(state, 800, 600);
    if (device == nullptr)
        return;
    engine::World world;
    auto& tweens = world.AddModule(std::make_unique<engine::TweenSystem>());
    world.AddModule(std::make_unique<engine::RenderSystem>(device.get()));
    auto& ui = world.AddModule(std::make_unique<engine::UiSystem>(world));
    world.CreateEmptyScene("Bench");

    engine::GameObject& canvas = world.CreateGameObject("Canvas");
    canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::Canvas>();
    engine::GameObject& panel = canvas.CreateChild("Panel");
    panel.AddComponent<engine::RectTransform>().SetSizeDelta({700, 500});
    panel.AddComponent<engine::Image>().SetColor({0.1f, 0.1f, 0.2f, 1.0f});
    auto& group = panel.AddComponent<engine::CanvasGroup>();
    for (int i = 1; i < kElements; ++i) {
        engine::GameObject& cell = panel.CreateChild("Cell");
        auto& r = cell.AddComponent<engine::RectTransform>();
        r.SetAnchoredPosition(
            {-300.0f + static_cast<float>(i % 10) * 66.0f, -200.0f + static_cast<float>(i / 10) * 90.0f});
        r.SetSizeDelta({60, 80});
        cell.AddComponent<engine::Image>().SetColor({0.3f, 0.6f, 0.9f, 1.0f});
    }
    engine::TweenAlpha(tweens, group, 0.2f, 1.0f).SetLoops(-1, engine::LoopType::Yoyo);

    constexpr float kFrame = 1.0f / 60.0f;
    for (int warm = 0; warm < 10; ++warm) {
        tweens.Update(kFrame);
        ui.Render(world);
        device->Present();
    }
    const long before = bench::Allocations();
    for (auto _ : state) {
        tweens.Update(kFrame);
        ui.Render(world);
        device->Present();
    }
    state.counters["allocs/frame"] =
        static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
    state.counters["batches"] = ui.LastBatchCount();
}
BENCHMARK(BM_FadingPanelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
