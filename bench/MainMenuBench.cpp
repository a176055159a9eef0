// The start of the game up to the main menu's first interactive frame — a first start (every
// thumbnail rendered, encoded and written) and a later one (the thumbnails read back) — and one
// frame of the main menu once built: the character idling on its pedestal, the menu camera, the
// canvases. The real scenes, installers and assets, drawn through a hidden GL ES context at
// 1280 x 720; frames are stepped as fast as they come (the program paces them to the display).
#include "bench/AllocationCounter.h"
#include "bench/OffscreenDevice.h"
#include "engine/assets/AssetStore.h"
#include "engine/log/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"
#include "game/GameWorld.h"
#include "screens/ThreeDimentionalMainMenu.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kMaxFrames = 20000;
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

std::filesystem::path DataFolder() {
    return std::filesystem::temp_directory_path() / ("tarnwell-menu-bench-" + std::to_string(::getpid()));
}

// A game started from the sign-in, as the program starts it.
struct Game {
    std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
    Game(const std::filesystem::path& data, engine::GraphicsDevice* device) {
        // In the program's order: the render module before the game's wiring.
        world->AddModule(std::make_unique<engine::RenderSystem>(device, glm::ivec2(kWidth, kHeight)));
        world->AddModule(std::make_unique<engine::UiSystem>(*world));
        tarnwell::game::SetUpGameWorld(*world, engine::AssetStore::DefaultRoot(), engine::DataFolder(data));
        world->LoadScene("SignIn");
    }
    [[nodiscard]] std::shared_ptr<tarnwell::screens::ThreeDimentionalMainMenu> Menu() const {
        engine::Scene* scene = world->ActiveScene();
        if (scene == nullptr || scene->Name() != "MainMenu" || scene->Scope() == nullptr)
            return nullptr;
        return scene->Scope()->TryResolve<tarnwell::screens::ThreeDimentionalMainMenu>();
    }
    /// Frames until the main menu is built; the number of frames, or -1.
    int UntilMenu() {
        for (int frame = 1; frame <= kMaxFrames; ++frame) {
            world->Step(kFrame);
            if (auto menu = Menu(); menu != nullptr && menu->Loaded())
                return frame;
        }
        return -1;
    }
};

// range(0): 1 for a first start (empty data folder), 0 for a start after one.
void BM_StartUpToMainMenu(benchmark::State& state) {
    engine::Log::SetEnabled(false);
    auto device = bench::MakeOffscreenDevice(state, kWidth, kHeight);
    if (device == nullptr)
        return;
    const bool first = state.range(0) != 0;
    const auto data = DataFolder();
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    if (!first) {
        Game warm(data, device.get());  // writes the thumbnail cache
        if (warm.UntilMenu() < 0) {
            state.SkipWithError("the first start never reached the main menu");
            return;
        }
    }
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (first) {
            std::filesystem::remove_all(data);
            std::filesystem::create_directories(data);
        }
        state.ResumeTiming();
        Game game(data, device.get());
        frames = game.UntilMenu();
        if (frames < 0) {
            state.SkipWithError("the main menu never came");
            break;
        }
        state.PauseTiming();
        game.world.reset();
        state.ResumeTiming();
    }
    std::filesystem::remove_all(data);
    state.counters["frames"] = frames;
}
BENCHMARK(BM_StartUpToMainMenu)
    ->ArgName("first")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

void BM_MainMenuFrame(benchmark::State& state) {
    engine::Log::SetEnabled(false);
    auto device = bench::MakeOffscreenDevice(state, kWidth, kHeight);
    if (device == nullptr)
        return;
    const auto data = DataFolder();
    std::filesystem::create_directories(data);
    {
        Game game(data, device.get());
        if (game.UntilMenu() < 0) {
            state.SkipWithError("the main menu never came");
            return;
        }
        for (int i = 0; i < 120; ++i) game.world->Step(kFrame);  // the model settles
        const long before = bench::Allocations();
        for (auto _ : state) game.world->Step(kFrame);
        state.counters["allocations_per_frame"] =
            static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_MainMenuFrame)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace
