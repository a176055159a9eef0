// Interface frames drawn through a real GL ES context on SDL's off-screen surface. "allocs/frame"
// counts operator new calls inside the timed loop.
// - a panel whose alpha fades every frame: the geometry changes each frame, so this is the path
//   that must not allocate;
// - a screen of 60 command buttons (label and icon each) made by the interface factory from the
//   packaged templates: laid out again after one label changes, and a frame with nothing
//   changed. Only the interface's own work is timed (layout, geometry and the draw calls handed
//   to the driver); the presentation, where the software rasteriser does its work, is not.
#include "bench/AllocationCounter.h"
#include "bench/OffscreenDevice.h"
#include "core/commands/DelegateCommand.h"
#include "core/config/PrefabConfigurationProvider.h"
#include "engine/assets/AssetStore.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiToolkitComponents.h"
#include "engine/ui/UiTweens.h"
#include "ui/GameUiComponents.h"
#include "ui/GuiFactory.h"
#include "ui/SpriteRepository.h"
#include "ui/UiRepository.h"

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

constexpr int kButtons = 60;

template <class T>
std::shared_ptr<T> Borrow(T& object) {
    return std::shared_ptr<T>(&object, [](T*) {});
}

/// The screen of command buttons, built once per benchmark run.
struct CommandScreen {
    explicit CommandScreen(engine::GraphicsDevice& device) {
        world.AddModule(std::make_unique<engine::RenderSystem>(&device));
        ui = &world.AddModule(std::make_unique<engine::UiSystem>(world));
        engine::RegisterRenderComponents(world.Registry());
        engine::RegisterUiToolkitComponents(world.Registry());
        tarnwell::ui::RegisterGameUiComponents(world.Registry());
        assets = std::make_unique<engine::AssetStore>(engine::AssetStore::DefaultRoot(), world.Registry());
        world.CreateEmptyScene("Bench");
        scope.Bind<engine::World>().FromInstance(Borrow(world));
        scope.Bind<engine::AssetStore>().FromInstance(Borrow(*assets));
        auto pictures = std::make_shared<tarnwell::ui::SpriteRepository>(*assets);
        auto store = std::make_shared<tarnwell::ui::UiRepository>(scope, world, *assets);
        factory = std::make_unique<tarnwell::ui::GuiFactory>(world, store, nullptr, nullptr, pictures);
        const tarnwell::core::Picture icon = pictures->GetImage("Lock.Sprite");
        // Six columns of ten at the canvases' reference size, as a menu screen lays them out.
        engine::GameObject& canvas = world.CreateGameObject("Bench.UICanvas");
        engine::RectTransform::Ensure(canvas);
        canvas.AddComponent<engine::Canvas>();
        auto& scaler = canvas.AddComponent<engine::CanvasScaler>();
        scaler.uiScaleMode = engine::ScaleMode::ScaleWithScreenSize;
        scaler.referenceResolution = {1920.0f, 1080.0f};
        engine::GameObject& grid = factory->GetGridPanel(engine::TextAnchor::UpperCenter, 90, 300, 6, 6);
        grid.SetParent(&canvas, false);
        for (int i = 0; i < kButtons; ++i) {
            auto command = std::make_shared<tarnwell::core::DelegateCommand<std::any>>(
                "Item " + std::to_string(i), [](std::any) {}, icon, "", nullptr, "", std::any(), true, false);
            engine::GameObject* button = factory->AddButtonTo(
                command, grid, tarnwell::core::UIButtonType::MainIconButtonWithName, 90.0f, 300.0f, false);
            if (button != nullptr && i == 0)
                changing = button->FindInDescendants("Title")->GetComponent<engine::Text>();
        }
    }

    engine::World world;
    engine::UiSystem* ui = nullptr;
    std::unique_ptr<engine::AssetStore> assets;
    engine::Container scope{&world.AppScope(), "Bench"};
    std::unique_ptr<tarnwell::ui::GuiFactory> factory;
    engine::Text* changing = nullptr;
};

/// Times UiSystem::Render alone; `change` runs untimed before each frame.
template <class Change>
void CommandScreenFrames(benchmark::State& state, Change change) {
    auto device = bench::MakeOffscreenDevice(state, 1280, 720);
    if (device == nullptr)
        return;
    CommandScreen screen(*device);
    if (screen.changing == nullptr) {
        state.SkipWithError("the button template is missing");
        return;
    }
    int frame = 0;
    for (int warm = 0; warm < 20; ++warm) {
        change(screen, frame++);
        screen.ui->Render(screen.world);
        device->Present();
    }
    long allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        device->Present();
        change(screen, frame++);
        const long before = bench::Allocations();
        state.ResumeTiming();
        screen.ui->Render(screen.world);
        state.PauseTiming();
        allocations += bench::Allocations() - before;
        state.ResumeTiming();
    }
    state.counters["allocs/frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["batches"] = screen.ui->LastBatchCount();
}

void BM_CommandScreenAfterALabelChange(benchmark::State& state) {
    // Two labels that measure alike, so that the change costs a layout, not a new glyph.
    CommandScreenFrames(state, [](CommandScreen& screen, int frame) {
        screen.changing->SetText(frame % 2 == 0 ? "Item 10" : "Item 01");
    });
}
BENCHMARK(BM_CommandScreenAfterALabelChange)->Unit(benchmark::kMicrosecond);

// The layout alone, headless of any driver: what a label change costs our code.
void BM_CommandScreenLayoutAfterALabelChange(benchmark::State& state) {
    auto device = bench::MakeOffscreenDevice(state, 1280, 720);
    if (device == nullptr)
        return;
    CommandScreen screen(*device);
    if (screen.changing == nullptr) {
        state.SkipWithError("the button template is missing");
        return;
    }
    screen.ui->Render(screen.world);
    int frame = 0;
    long allocations = 0;
    for (auto _ : state) {
        screen.changing->SetText(++frame % 2 == 0 ? "Item 10" : "Item 01");
        const long before = bench::Allocations();
        screen.ui->ForceUpdateCanvases();
        allocations += bench::Allocations() - before;
    }
    state.counters["allocs/frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CommandScreenLayoutAfterALabelChange)->Unit(benchmark::kMicrosecond);

void BM_CommandScreenUnchanged(benchmark::State& state) {
    CommandScreenFrames(state, [](CommandScreen&, int) {});
}
BENCHMARK(BM_CommandScreenUnchanged)->Unit(benchmark::kMicrosecond);

}  // namespace
