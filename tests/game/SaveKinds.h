#pragma once
// Every kind of file the game keeps in its data folder, with where it lies, where a damaged copy
// is kept, how the game writes a known record into it and whether a run reads that record back;
// and one run of the game over a data folder. For the tests of damaged files, a full disk and a
// read-only folder.

#include "core/contracts/inventory/IPlayerInventoryRepository.h"
#include "core/contracts/progress/IChestRepository.h"
#include "core/contracts/progress/IGameEventsRepository.h"
#include "core/contracts/progress/ILevelProgressRepository.h"
#include "core/contracts/progress/ILevelRepository.h"
#include "core/contracts/progress/IPlayerAchievementsRepository.h"
#include "core/contracts/progress/IPlayerStatisticsRepository.h"
#include "core/contracts/progress/IRewardRepository.h"
#include "core/contracts/ui/ISnapshotCache.h"
#include "core/events/IEventManager.h"
#include "core/events/payloads/LevelProgressPayload.h"
#include "core/saves/PlayerAchievement.h"
#include "core/saves/PlayerStatistics.h"
#include "engine/io/PreferenceStore.h"
#include "engine/log/Log.h"
#include "game/CommonSceneInstaller.h"
#include "tests/level/LevelRun.h"
#include "ui/SnapshotCache.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>

namespace tarnwell::game::testing {

namespace fs = std::filesystem;
using tarnwell_testing::TestWorld;

inline const engine::Guid kChest = engine::Guid::Parse("6f1c2a3b-4d5e-4f60-8a7b-9c0d1e2f3a4b").value();
inline const engine::Guid kReward = engine::Guid::Parse("0a1b2c3d-4e5f-4061-8273-8495a6b7c8d9").value();

// One run of the game over the data folder: the world as the program sets it up and a scene
// scope from the game's common installer, as every screen has.
class GameRun {
public:
    explicit GameRun(const fs::path& data) : data_(data) {
        test_.Modules(tarnwell_testing::HeadlessRender());
        tarnwell_testing::UseGameWorld(test_, engine::AssetStore::DefaultRoot(), data);
        engine::Container& scope = *test_.Scene("Menu", true).Scope();
        game::CommonSceneInstaller(scope);
        scope.Start();
    }
    template <class T>
    std::shared_ptr<T> Get() {
        return test_.Scope().Resolve<T>();
    }
    void Seconds(float seconds) { test_.Seconds(seconds); }
    [[nodiscard]] const fs::path& Data() const { return data_; }

private:
    fs::path data_;
    TestWorld test_;
};

inline engine::Texture Picture() {
    engine::Texture texture(6, 6);
    for (auto& pixel : texture.MutablePixels()) pixel = {10, 200, 30, 255};
    return texture;
}

// A kind of file: where it lies, where its damaged copy is kept, how the game writes the good
// record and whether a run reads that record back.
struct SaveKind {
    const char* name;
    std::function<fs::path(GameRun&)> path;  // relative to the data folder
    std::function<fs::path(GameRun&)> keptAs;
    /// Found by a folder scan: a folder in its place is no file of the game and is passed over.
    bool scanned;
    /// Whether the game says it saved; a failure it throws passes.
    std::function<bool(GameRun&)> write;
    std::function<bool(GameRun&)> intact;
};

inline fs::path Fixed(const char* path) {
    return path;
}

inline const SaveKind kKinds[] = {
    {"player save", [](GameRun&) { return Fixed("player.inventoryData"); },
     [](GameRun&) { return Fixed("damaged/player.inventoryData"); }, false,
     [](GameRun& run) {
         run.Get<core::IPlayerInventoryRepository>()->UpdateCoins(50);
         return true;
     },
     [](GameRun& run) {
         return run.Get<core::IPlayerInventoryRepository>()->GetPlayerInventoryData()->Money == 50;
     }},
    {"level progress", [](GameRun&) { return Fixed("Docks.levelprogress"); },
     [](GameRun&) { return Fixed("damaged/Docks.levelprogress"); }, false,
     [](GameRun& run) {
         auto progress = std::make_shared<core::LevelProgress>();
         progress->Name = "Docks";
         progress->lastCompletedOn = "2026-12-27T07:00:00.0000000Z";
         progress->starsAwarded = 3;
         run.Get<core::IEventManager>()->TriggerEvent(core::EventType::SaveLevelProgress,
                                                      std::make_shared<core::LevelProgressPayload>(progress));
         return true;
     },
     [](GameRun& run) {
         const auto progress = run.Get<core::ILevelProgressRepository>()->GetLevelProgress("Docks");
         return progress != nullptr && progress->starsAwarded == 3;
     }},
    {"statistics", [](GameRun&) { return Fixed("statistics/player.statistics"); },
     [](GameRun&) { return Fixed("damaged/statistics.player.statistics"); }, false,
     [](GameRun& run) {
         auto statistics = std::make_shared<core::PlayerStatistics>();
         statistics->Points = 7;
         run.Get<core::IPlayerStatisticsRepository>()->SaveStatistics(statistics);
         return true;
     },
     [](GameRun& run) { return run.Get<core::IPlayerStatisticsRepository>()->GetStatistics()->Points == 7; }},
    {"achievement", [](GameRun&) { return Fixed("achievements/First.achievement"); },
     [](GameRun&) { return Fixed("achievements/First.achievement.bad"); }, true,
     [](GameRun& run) {
         core::PlayerAchievement first;
         first.Name = "First";
         first.Group = "Kills";
         run.Get<core::IPlayerAchievementsRepository>()->SaveAchievement(first);
         return true;
     },
     [](GameRun& run) {
         const auto all = run.Get<core::IPlayerAchievementsRepository>()->GetAchievements();
         return all.size() == 1 && all[0].Name == "First";
     }},
    {"reward", [](GameRun&) { return fs::path("rewards") / (kReward.ToString() + ".reward"); },
     [](GameRun&) { return fs::path("damaged") / ("rewards." + kReward.ToString() + ".reward"); }, true,
     [](GameRun& run) {
         return run.Get<core::IRewardRepository>()
             ->SaveReward(
                 core::Reward(kReward, "3.gems", core::DateTime::UtcNow(), core::RewardType::Instant))
             .Ok();
     },
     [](GameRun& run) {
         const auto all = run.Get<core::IRewardRepository>()->GetRewardList();
         return all && all.Value().size() == 1 && all.Value()[0].Guid() == kReward;
     }},
    {"chest", [](GameRun&) { return fs::path("chests") / (kChest.ToString() + ".chest"); },
     [](GameRun&) { return fs::path("damaged") / ("chests." + kChest.ToString() + ".chest"); }, true,
     [](GameRun& run) {
         return run.Get<core::IChestRepository>()
             ->SaveChest(core::Chest(kChest, "RandomMoneyLow.chest", core::DateTime::UtcNow(), 60))
             .Ok();
     },
     [](GameRun& run) {
         const auto all = run.Get<core::IChestRepository>()->GetChestList(5);
         return all && all.Value()[0].Guid() == kChest;
     }},
    {"badges", [](GameRun&) { return Fixed("game.events"); },
     [](GameRun&) { return Fixed("damaged/game.events"); }, false,
     [](GameRun& run) {
         run.Get<core::IGameEventsRepository>()->AddUIElementEffect("Store", 2);
         run.Seconds(1.5f);  // the once-a-second write
         return true;
     },
     [](GameRun& run) {
         const auto& effects = run.Get<core::IGameEventsRepository>()->GetGameEvents().UIElementVerbEffect;
         return effects && effects->contains("Store");
     }},
    {"preferences", [](GameRun&) { return Fixed("preferences.json"); },
     [](GameRun&) { return Fixed("preferences.json.corrupt"); }, false,
     [](GameRun& run) {
         auto store = run.Get<engine::PreferenceStore>();
         store->SetInt("Volume", 5);
         return store->Save().Ok();
     },
     [](GameRun& run) { return run.Get<engine::PreferenceStore>()->GetInt("Volume") == 5; }},
    {"thumbnail",
     [](GameRun& run) {
         auto cache = std::dynamic_pointer_cast<ui::SnapshotCache>(run.Get<core::ISnapshotCache>());
         return fs::relative(*cache->FileFor("Rifle.weapon"), run.Data());
     },
     [](GameRun& run) {
         auto cache = std::dynamic_pointer_cast<ui::SnapshotCache>(run.Get<core::ISnapshotCache>());
         return fs::relative(cache->FileFor("Rifle.weapon")->string() + ui::SnapshotCache::kDamagedSuffix,
                             run.Data());
     },
     false,
     [](GameRun& run) {
         run.Get<core::ISnapshotCache>()->StoreTexture("Rifle.weapon", Picture());
         return true;
     },
     [](GameRun& run) {
         const auto texture = run.Get<core::ISnapshotCache>()->GetTexture("Rifle.weapon");
         return texture != nullptr && texture->Width() == 6;
     }},
    {"level file", [](GameRun&) { return Fixed("Mine.level"); },
     [](GameRun&) { return Fixed("damaged/Mine.level"); }, true,
     [](GameRun& run) {
         auto level = tarnwell_testing::EmptyLevel("Mine");
         return run.Get<core::ILevelRepository>()->SaveLevel(*level).Ok();
     },
     [](GameRun& run) { return run.Get<core::ILevelRepository>()->GetLevel("Mine", "Tests").Ok(); }},
};

/// Every regular file under `folder`, by its path relative to it, with its bytes.
inline std::map<std::string, std::string> FilesUnder(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files[fs::relative(entry.path(), folder).string()] =
            std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

}  // namespace tarnwell::game::testing
