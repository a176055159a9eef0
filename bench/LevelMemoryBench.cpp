// What five levels played in turn leave behind: the game started from the sign-in as the program
// starts it (headless, pictures without pixels), then five times a level opened from the main
// menu, played for ten seconds, lost and left for the main menu again. The resident memory and
// the heap in use are read back at the main menu after each level; a level's end should return
// what it took, so the fifth figure stays within 5 % of the first. range(0): 0 plays the first
// five campaign levels, 1 plays the first level five times.
#include "actors/UnitActor.h"
#include "bench/ProcessMemory.h"
#include "core/contracts/progress/ILevelRepository.h"
#include "core/events/IEventManager.h"
#include "core/scene/ISceneManager.h"
#include "core/scene/NavigationEventParameter.h"
#include "core/scene/SceneContext.h"
#include "engine/assets/AssetStore.h"
#include "engine/log/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"
#include "game/GameWorld.h"
#include "screens/ThreeDimentionalMainMenu.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

namespace {

using namespace tarnwell;
constexpr float kFrame = 1.0f / 30.0f;
constexpr int kMaxFrames = 20000;

std::filesystem::path DataFolder() {
    return std::filesystem::temp_directory_path() / ("tarnwell-level-memory-" + std::to_string(::getpid()));
}

class Game {
public:
    explicit Game(const std::filesystem::path& data) {
        world_->AddModule(std::make_unique<engine::RenderSystem>(nullptr, glm::ivec2(1280, 720)));
        world_->AddModule(std::make_unique<engine::UiSystem>(*world_));
        game::SetUpGameWorld(*world_, engine::AssetStore::DefaultRoot(), engine::DataFolder(data));
        Bus().StartListening(
            core::EventType::LevelLoaded,
            core::EventListener::FromClosure([this](const core::EventPayloadPtr&) { ++loaded_; }));
        game::OpenFirstScene(*world_, game::kFirstScene);
    }
    ~Game() { world_.reset(); }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    /// Frames until the main menu is built; false when it never is.
    bool UntilMenu() {
        for (int frame = 0; frame < kMaxFrames; ++frame) {
            world_->Step(kFrame);
            engine::Scene* scene = world_->ActiveScene();
            if (scene == nullptr || scene->Name() != "MainMenu" || scene->Scope() == nullptr)
                continue;
            if (auto menu = scene->Scope()->TryResolve<screens::ThreeDimentionalMainMenu>();
                menu && menu->Loaded())
                return true;
        }
        return false;
    }
    /// The level opened as the zone screen opens it, played, lost, and left for the main menu.
    bool PlayAndLose(const std::string& level, const std::string& zone) {
        auto found = world_->AppScope().Resolve<core::ILevelRepository>()->GetLevel(level, zone);
        if (!found)
            return false;
        auto context = std::make_shared<core::SceneContext>();
        context->SetCurrentLevel(found.Value());
        context->SetCurrentZone(zone);
        world_->AppScope().Resolve<core::ISceneManager>()->SetContext(context);
        const int before = loaded_;
        Navigate("Level", level);
        for (int frame = 0; frame < kMaxFrames && loaded_ == before; ++frame) world_->Step(kFrame);
        if (loaded_ == before)
            return false;
        Seconds(10.0f);
        if (engine::GameObject* player = world_->FindWithTag("Player"))
            if (auto* actor = player->GetComponent<actors::UnitActor>())
                actor->TakeDamage(1e9f);
        Seconds(3.0f);  // the defeat dialog comes
        Navigate("MainMenu", "Main Menu");
        if (!UntilMenu())
            return false;
        Seconds(2.0f);
        return true;
    }

private:
    core::IEventManager& Bus() { return *world_->AppScope().Resolve<core::IEventManager>(); }
    void Navigate(const std::string& scene, const std::string& parameter) {
        auto to = std::make_shared<core::NavigationEventParameter>();
        to->Scene = scene;
        to->SceneParameter = parameter;
        Bus().TriggerEvent(core::EventType::Navigate, std::move(to));
    }
    void Seconds(float seconds) {
        for (float t = 0.0f; t < seconds; t += kFrame) world_->Step(kFrame);
    }

    std::unique_ptr<engine::World> world_ = std::make_unique<engine::World>();
    int loaded_ = 0;
};

double HeapInUseMegabytes() {
    return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0);
}

void BM_FiveLevelsInTurn(benchmark::State& state) {
    engine::Log::SetEnabled(false);
    const std::array<std::pair<const char*, const char*>, 5> campaign = {{{"Checkpoint", "Outskirts"},
                                                                          {"Depot", "Outskirts"},
                                                                          {"Yard", "Outskirts"},
                                                                          {"Pier", "Docks"},
                                                                          {"Warehouse", "Docks"}}};
    const bool sameLevel = state.range(0) != 0;
    const auto data = DataFolder();
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    for (auto _ : state) {
        Game game(data);
        if (!game.UntilMenu()) {
            state.SkipWithError("the main menu never came");
            break;
        }
        for (int i = 0; i < 5; ++i) {
            const auto& [level, zone] = campaign[sameLevel ? 0 : i];
            if (!game.PlayAndLose(level, zone)) {
                state.SkipWithError("a level did not load or the menu did not come back");
                break;
            }
            const std::string n = std::to_string(i + 1);
            state.counters["rss_MB_after_" + n] =
                static_cast<double>(bench::StatusKilobytes("VmRSS")) / 1024.0;
            state.counters["heap_MB_after_" + n] = HeapInUseMegabytes();
        }
    }
    std::filesystem::remove_all(data);
    if (state.counters.count("rss_MB_after_5") != 0) {
        state.counters["rss_growth_pct"] =
            100.0 * (state.counters["rss_MB_after_5"] / state.counters["rss_MB_after_1"] - 1.0);
        state.counters["heap_growth_pct"] =
            100.0 * (state.counters["heap_MB_after_5"] / state.counters["heap_MB_after_1"] - 1.0);
    }
    state.counters["peak_MB"] = static_cast<double>(bench::StatusKilobytes("VmHWM")) / 1024.0;
}
BENCHMARK(BM_FiveLevelsInTurn)
    ->ArgName("same_level")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
