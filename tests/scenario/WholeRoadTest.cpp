// The whole game as a player meets it, started as the program starts it and played only with the
// mouse and the joystick keys through the window: sign-in, intro, the main menu, the first level
// won, the chest it gave opened, a weapon bought in the store and equipped in the loadout, the
// second level lost, revived with a gem and won, the statistics, and a level made in the map
// builder, saved and played. Every scene change, balance and save file is checked on the way, and
// two runs in two fresh data folders leave the same saves.

#include "actors/UnitActor.h"
#include "core/commands/EquipItemCommand.h"
#include "core/commands/PurchaseItemCommand.h"
#include "core/contracts/actors/IInteractive.h"
#include "core/contracts/inventory/IPlayerInventoryRepository.h"
#include "core/levels/InteractiveObjectiveStatus.h"
#include "core/levels/LevelProgress.h"
#include "engine/device/DeviceInfo.h"
#include "engine/io/SaveStorage.h"
#include "engine/render/Camera.h"
#include "engine/ui/Dropdown.h"
#include "game/GameWorld.h"
#include "level/InteractiveObjective.h"
#include "mapbuilder/LevelNameDialogContentStrategy.h"
#include "mapbuilder/LevelSettingsContentStrategy.h"
#include "mapbuilder/MapToolBuild2.h"
#include "progress/ChestItemContentStrategy.h"
#include "progress/ChestOpenContentStrategy.h"
#include "progress/LevelProgressRecord.h"
#include "progress/SavedRecords.h"
#include "screens/StatisticsUiManager.h"
#include "tests/support/RoadScenario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>

namespace tarnwell::scenario {
namespace {

namespace fs = std::filesystem;

class WholeRoadTest : public tarnwell_testing::RoadScenario {
protected:
    void PushKey(SDL_Keycode key, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = key;
        SDL_PushEvent(&e);
    }
    /// Holds the joystick keys that walk the player towards `target` on the screen until a button
    /// showing `verb` appears; false when it has not within `frames`.
    bool WalkUntilButton(const engine::GameObject& target, const std::string& verb, int frames = 400) {
        std::vector<SDL_Keycode> held;
        auto hold = [&](std::vector<SDL_Keycode> keys) {
            for (SDL_Keycode key : held)
                if (std::find(keys.begin(), keys.end(), key) == keys.end())
                    PushKey(key, false);
            for (SDL_Keycode key : keys)
                if (std::find(held.begin(), held.end(), key) == held.end())
                    PushKey(key, true);
            held = std::move(keys);
        };
        for (int i = 0; i < frames && FindButton(verb) == nullptr; ++i) {
            const engine::GameObject* player = world->FindWithTag("Player");
            const engine::Camera* camera = engine::Camera::Main(*world);
            if (player == nullptr || camera == nullptr) {
                Frame();
                continue;
            }
            const glm::vec3 from = camera->WorldToScreenPoint(player->GetTransform().Position());
            const glm::vec3 to = camera->WorldToScreenPoint(target.GetTransform().Position());
            const glm::vec2 way = glm::vec2(to - from);
            std::vector<SDL_Keycode> keys;
            if (std::abs(way.x) > 8.0f)
                keys.push_back(way.x > 0 ? SDLK_d : SDLK_a);
            if (std::abs(way.y) > 8.0f)
                keys.push_back(way.y > 0 ? SDLK_w : SDLK_s);
            hold(keys);
            Frame();
        }
        hold({});
        Frames(2);
        return FindButton(verb) != nullptr;
    }

    /// The character an interactive objective of the level has put in it; null while none.
    engine::GameObject* ObjectiveCharacter(const std::string& id, int frames = 300) {
        for (int i = 0; i < frames; ++i) {
            for (auto* objective : world->FindObjectsOfType<level::InteractiveObjective>())
                if (objective->Id() == id && objective->SpawnedObject() != nullptr)
                    return objective->SpawnedObject();
            Frame();
        }
        return nullptr;
    }

    /// Walks to the character of the objective, taps "Talk" and then the replies in turn.
    void TalkTo(const std::string& objective, const std::vector<std::string>& replies) {
        engine::GameObject* character = ObjectiveCharacter(objective);
        ASSERT_NE(character, nullptr) << objective << " " << Where();
        ASSERT_TRUE(WalkUntilButton(*character, "Talk")) << Where();
        Click("Talk");
        for (const std::string& reply : replies) {
            ASSERT_NE(UntilButton(reply), nullptr) << reply << " " << Where();
            Click(reply);
        }
    }

    int levelsLoaded = 0;
    /// Boots the program's world and counts the levels it loads.
    void Start() {
        BootWithInput();
        Listen();
        world->AppScope().Resolve<core::IEventManager>()->StartListening(
            core::EventType::LevelLoaded,
            core::EventListener::FromClosure([this](const core::EventPayloadPtr&) { ++levelsLoaded; }));
    }
    /// Frames until the level loads once more than `before`.
    bool UntilLevelLoaded(int before, int frames = 900) {
        return Until([&] { return levelsLoaded > before; }, frames);
    }

    /// The level's saved progress; a default one when it is missing or unreadable.
    [[nodiscard]] core::LevelProgress ProgressOf(const std::string& level) const {
        std::ifstream in(DataPath() / (level + ".levelprogress"), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        auto read = progress::DecodeLevelProgress(
            std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
        EXPECT_TRUE(read) << level;
        return read ? read.Value() : core::LevelProgress{};
    }
    /// The thumbnails the intro keeps for this version of the program.
    [[nodiscard]] int Thumbnails() const {
        const fs::path folder = DataPath() / "spritecache" / engine::DeviceInfo::ApplicationVersion();
        int count = 0;
        if (fs::is_directory(folder))
            for (const auto& entry : fs::directory_iterator(folder))
                count += entry.path().extension() == ".png";
        return count;
    }

    /// The road's first part: from the program's start to the first level won and home again.
    void FirstLevel() {
        Start();
        game::OpenFirstScene(*world, game::kFirstScene);
        ASSERT_TRUE(UntilShown("MainMenu", "Play", 4000)) << Where();
        Click("Play");
        ASSERT_TRUE(UntilShown("Zones", "Outskirts")) << Where();
        EXPECT_GT(Thumbnails(), 50) << "the intro's thumbnails";
        EXPECT_TRUE(fs::exists(DataPath() / "player.inventoryData")) << "the first start's save";
        EXPECT_EQ(ReadSave().Money, 0.0f);
        EXPECT_EQ(ReadSave().Gems, 0.0f);
        Click("Outskirts");
        // The zone's only open level starts by itself.
        ASSERT_TRUE(UntilLevelLoaded(0)) << Where();
        EXPECT_EQ(Scenes().SceneContext()->CurrentLevel()->LevelName(), "Checkpoint");
        ASSERT_NO_FATAL_FAILURE(TalkTo("Objective1", {"\"Thanks!\""}));
        ASSERT_NE(UntilButton("Main Menu", 600), nullptr) << "the victory dialog; " << Where();
        EXPECT_TRUE(ProgressOf("Checkpoint").IsCompleted());
        EXPECT_EQ(Chests().size(), 1u);
        EXPECT_EQ(ReadSave().Gems, 1.0f) << "a victory's gem";
        Click("Main Menu");
        ASSERT_TRUE(UntilShown("MainMenu", "Play", 4000)) << Where();
        EXPECT_EQ(navigations.back().Scene, "MainMenu");
    }

    /// The chest the first level gave, opened from the main menu's chest bar once its waiting
    /// time is over, and its money collected.
    void OpenTheChest() {
        ASSERT_EQ(Chests().size(), 1u);
        const float money = ReadSave().Money;
        Click("Open Chest");
        auto* opening = UntilDialog<progress::ChestOpenContentStrategy>();
        ASSERT_NE(opening, nullptr) << Where();
        // Its waiting time of a second ran out long ago: it opens at once.
        Click("Open");
        EXPECT_TRUE(opening->Opening());
        auto* items = UntilDialog<progress::ChestItemContentStrategy>(80);
        ASSERT_NE(items, nullptr) << Where();
        ASSERT_EQ(items->Shown().size(), 1u);
        const float loot = std::stof(items->Shown().front().substr(1));
        ClickObject(items->collectButton->Owner());
        EXPECT_TRUE(Chests().empty());
        EXPECT_EQ(ReadSave().Money, money + loot);
        ASSERT_TRUE(UntilShown("MainMenu", "Empty Slot", 200)) << Where();
    }

    /// The pistol bought in the main menu's store view and equipped in its loadout view.
    void BuyAndEquipThePistol() {
        Click("Shop");
        ui::UiElementBase* buy = nullptr;
        for (int i = 0; i < 100 && buy == nullptr; ++i, Frame())
            buy = ButtonFor<core::PurchaseItemCommand>("BuyItem", "Pistol.weapon");
        ASSERT_NE(buy, nullptr) << Where();
        const float money = ReadSave().Money;
        ASSERT_LT(money, kPistolPrice) << "a level and its chest pay less than the cheapest weapon";
        ClearEvents();
        ClickOn(*buy);
        Frames(6);
        EXPECT_TRUE(Shows("Insufficient ZQ Money!"));
        EXPECT_TRUE(CloseDialog());
        EXPECT_EQ(ReadSave().Money, money);
        EXPECT_FALSE(ReadSave().Inventory->Contains("Pistol.weapon"));
        // The money a player earns on: the rewards that would pay it wait for videos, which the
        // desktop never offers. Only the missing part is given.
        world->ActiveScene()->Scope()->Resolve<core::IPlayerInventoryRepository>()->UpdateCoins(kPistolPrice -
                                                                                                money);
        ClickOn(*buy);
        Frames(6);
        EXPECT_EQ(buy->Command()->Message(), "Owned");
        EXPECT_EQ(ReadSave().Money, 0.0f);
        EXPECT_TRUE(ReadSave().Inventory->Contains("Pistol.weapon"));
        Click("Back");
        ASSERT_NE(UntilButton("Loadout"), nullptr) << Where();
        Click("Loadout");
        ui::UiElementBase* equip = nullptr;
        for (int i = 0; i < 100 && equip == nullptr; ++i, Frame())
            equip = ButtonFor<core::EquipItemCommand>("EquipItem", "Pistol.weapon");
        ASSERT_NE(equip, nullptr) << Where();
        ClickOn(*equip);
        Frames(6);
        EXPECT_EQ(equip->Command()->Message(), "Equipped");
        EXPECT_TRUE(ReadSave().ActiveLoadout->Contains("Pistol.weapon"));
        Click("Back");
        ASSERT_TRUE(UntilShown("MainMenu", "Play")) << Where();
    }

    static constexpr float kPistolPrice = 1200.0f;

    /// The second level from the zone's screen: the player falls, pays a gem to stand up in it
    /// again, and then wins it by hearing Kane out.
    void SecondLevel() {
        Click("Play");
        ASSERT_TRUE(UntilShown("Zones", "Outskirts")) << Where();
        Click("Outskirts");
        ASSERT_TRUE(UntilShown("Zone", "Depot")) << Where();
        const int loaded = levelsLoaded;
        Click("Depot");
        ASSERT_TRUE(UntilLevelLoaded(loaded)) << Where();
        EXPECT_EQ(Scenes().SceneContext()->CurrentLevel()->LevelName(), "Depot");
        engine::GameObject* player = nullptr;
        for (int i = 0; i < 300 && player == nullptr; ++i, Frame()) player = world->FindWithTag("Player");
        ASSERT_NE(player, nullptr) << Where();
        const float gems = ReadSave().Gems;
        ASSERT_GE(gems, 1.0f) << "the first level's gem";
        // Shot dead at once rather than over minutes of fire, as the wave level's test fells it.
        player->GetComponent<actors::UnitActor>()->TakeDamage(1e9f);
        ASSERT_NE(UntilButton("GemRevive", 100), nullptr) << "the defeat dialog; " << Where();
        Click("GemRevive");
        ASSERT_TRUE(UntilLevelLoaded(loaded + 1)) << "loaded again as it was saved; " << Where();
        ASSERT_NE(world->FindWithTag("Player"), nullptr) << Where();
        EXPECT_FALSE(world->FindWithTag("Player")->GetComponent<actors::UnitActor>()->IsDead());
        EXPECT_EQ(ReadSave().Gems, gems - 1.0f);
        // Kane stands between the depot's two gunmen, who shoot a player of 15 points of health
        // dead within a second of the talk: he is heard out at once, as the map builder's road
        // hears its officer out.
        engine::GameObject* kane = ObjectiveCharacter("Objective2");
        ASSERT_NE(kane, nullptr) << Where();
        kane->GetComponent<core::IInteractive>()->ConcludeInteraction();
        ASSERT_NE(UntilButton("Main Menu", 600), nullptr) << "the victory dialog; " << Where();
        EXPECT_FALSE(world->FindWithTag("Player")->GetComponent<actors::UnitActor>()->IsDead());
        EXPECT_TRUE(ProgressOf("Depot").IsCompleted());
        EXPECT_EQ(Chests().size(), 2u) << "the defeat's chest and the victory's";
        EXPECT_EQ(ReadSave().Gems, gems) << "the revive's gem paid, the victory's gained";
        Click("Main Menu");
        ASSERT_TRUE(UntilShown("MainMenu", "Points", 4000)) << Where();
    }

    void Statistics() {
        Click("Points");
        ASSERT_TRUE(UntilShown("Statistics", "Achievement")) << Where();
        EXPECT_TRUE(fs::exists(DataPath() / "statistics" / "player.statistics"));
        EXPECT_EQ(world->ActiveScene()
                      ->Scope()
                      ->Resolve<screens::StatisticsUiManager>()
                      ->AchievementCommands()
                      .size(),
                  8u);
        Click("Main Menu");
        ASSERT_TRUE(UntilShown("MainMenu", "Play")) << Where();
    }

    /// The program started again with the map builder's scene option (the menus lead nowhere
    /// near it); a floor, the player and the officer placed, the level's camera chosen, and the
    /// level named and saved.
    void MakeALevel() {
        world.reset();
        Start();
        game::OpenFirstScene(*world, "MapBuilder2");
        ASSERT_TRUE(UntilShown("MapBuilder2", "Terrain", 4000)) << Where();
        ASSERT_NO_FATAL_FAILURE(Pick("Terrain", "Default"));
        for (int row = 13; row <= 15; ++row)
            for (int column = 13; column <= 15; ++column) TapCell(row, column);
        ASSERT_NO_FATAL_FAILURE(Pick("PlayerUnitActor", "PlayerCyberPunk"));
        TapCell(14, 14);
        ASSERT_NO_FATAL_FAILURE(Pick("Objective", "Cop"));
        TapCell(15, 15);
        const auto tool = world->ActiveScene()->Scope()->Resolve<mapbuilder::MapToolBuild2>();
        EXPECT_NE(tool->GetObject(core::GridObjectCategory::Terrain, 13, 13), nullptr);
        EXPECT_NE(tool->GetObject(core::GridObjectCategory::UnitActor, 14, 14), nullptr);
        EXPECT_NE(tool->GetObject(core::GridObjectCategory::Objective, 15, 15), nullptr);

        ASSERT_NO_FATAL_FAILURE(Command("Settings"));
        auto* settings = Shown<mapbuilder::LevelSettingsContentStrategy>();
        ASSERT_NE(settings, nullptr) << Where();
        ASSERT_NO_FATAL_FAILURE(Choose(*settings->cameraDropDown.Get(), "GameCamera.camera"));
        ASSERT_NO_FATAL_FAILURE(
            Choose(*settings->playerControllerDropDown.Get(), "AutoShoot.playerController"));
        ClickObject(settings->submitButton.Get()->Owner());
        EXPECT_EQ(Shown<mapbuilder::LevelSettingsContentStrategy>(), nullptr) << settings->Refusal();

        ASSERT_NO_FATAL_FAILURE(Command("Export"));
        auto* name = Shown<mapbuilder::LevelNameDialogContentStrategy>();
        ASSERT_NE(name, nullptr) << Where();
        TypeInto(name->LevelName.Get()->Owner(), kLevel);
        TypeInto(name->ZoneName.Get()->Owner(), kZone);
        ClickObject(name->submitButton.Get()->Owner());
        EXPECT_EQ(Shown<mapbuilder::LevelNameDialogContentStrategy>(), nullptr) << name->Refusal();
        EXPECT_TRUE(fs::exists(DataPath() / (std::string(kLevel) + ".level")));
    }
    // A zone named for trying levels out is open before the campaign is done.
    static constexpr const char* kLevel = "Road Test";
    static constexpr const char* kZone = "Test Range";

    /// The whole road, from a first start in an empty data folder.
    void Road() {
        levelsLoaded = 0;
        ASSERT_NO_FATAL_FAILURE(FirstLevel());
        ASSERT_NO_FATAL_FAILURE(OpenTheChest());
        ASSERT_NO_FATAL_FAILURE(BuyAndEquipThePistol());
        ASSERT_NO_FATAL_FAILURE(SecondLevel());
        ASSERT_NO_FATAL_FAILURE(Statistics());
        ASSERT_NO_FATAL_FAILURE(MakeALevel());
        ASSERT_NO_FATAL_FAILURE(PlayTheNewLevel());
        world.reset();  // the program ends; what it still had to write is written
    }

    /// A level's progress with the moments of its completions and rewards taken out.
    static std::string WithoutDates(const std::string& bytes) {
        auto progress = progress::DecodeLevelProgress(
            std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
        if (!progress)
            return "unreadable: " + progress.Error().message;
        core::LevelProgress masked = progress.Value();
        for (std::string* date : {&masked.lastCompletedOn, &masked.lastAttemptedOn})
            if (!date->empty())
                *date = "<date>";
        for (auto& [id, objective] : masked.Objectives.value_or(decltype(masked.Objectives)::value_type{}))
            if (auto status = std::dynamic_pointer_cast<core::InteractiveObjectiveStatus>(objective)) {
                status->SetCompletedOn(core::DateTime());
                status->SetLastRewarded(core::DateTime());
            }
        auto encoded = progress::EncodeLevelProgress(masked);
        return encoded ? std::string(encoded.Value().begin(), encoded.Value().end()) : "unencodable";
    }

    /// The preferences without the development user's id, which a first start picks at random.
    [[nodiscard]] static std::string WithoutTestUser(const std::string& preferences) {
        const std::regex id(R"("TestUserId": "[0-9]+")");
        return std::regex_replace(preferences, id, R"("TestUserId": "")");
    }

    /// Every file of the data folder by its path, as bytes; chests and rewards, named by their
    /// random identifiers, by folder, as their templates, kinds and durations in order.
    using Saves = std::map<std::string, std::string>;
    [[nodiscard]] Saves ReadSaves() const {
        Saves saves;
        engine::SaveStorage storage{engine::DataFolder(DataPath())};
        std::vector<std::string> chests, rewards;
        const auto storedChests =
            storage.ReadFolder("chests", progress::ChestRecord(), engine::UnreadableFile::Fail);
        const auto storedRewards =
            storage.ReadFolder("rewards", progress::RewardRecord(), engine::UnreadableFile::Fail);
        EXPECT_TRUE(storedChests && storedRewards);
        for (const auto& chest : storedChests.Value())
            chests.push_back(chest.chestPrefabName + " " + std::to_string(chest.durationInSeconds) + " x" +
                             std::to_string(chest.multiplier));
        for (const auto& reward : storedRewards.Value())
            rewards.push_back(reward.prefabName + " " + std::to_string(static_cast<int>(reward.rewardType)) +
                              " x" + std::to_string(reward.multiplier));
        std::sort(chests.begin(), chests.end());
        std::sort(rewards.begin(), rewards.end());
        for (const auto& [folder, lines] : {std::pair{"chests", chests}, std::pair{"rewards", rewards}}) {
            std::string all;
            for (const std::string& line : lines) all += line + "\n";
            saves[std::string(folder) + "/*"] = all;
        }
        for (const auto& entry : fs::recursive_directory_iterator(DataPath())) {
            const std::string file = fs::relative(entry.path(), DataPath()).generic_string();
            if (!entry.is_regular_file() || file.rfind("chests/", 0) == 0 || file.rfind("rewards/", 0) == 0)
                continue;
            std::ifstream in(entry.path(), std::ios::binary);
            saves[file] = std::string(std::istreambuf_iterator<char>(in), {});
            if (entry.path().extension() == ".levelprogress")
                saves[file] = WithoutDates(saves[file]);
            if (file == "preferences.json")
                saves[file] = WithoutTestUser(saves[file]);
        }
        return saves;
    }

    /// Home by the editor's last command, scrolled into view with the wheel; the new level found
    /// under its zone, played and won.
    void PlayTheNewLevel() {
        WheelDownOverCommands(8);
        ASSERT_NO_FATAL_FAILURE(Command("Main Menu"));
        ASSERT_TRUE(UntilShown("MainMenu", "Play", 4000)) << Where();
        Click("Play");
        ASSERT_TRUE(UntilShown("Zones", kZone)) << Where();
        const int loaded = levelsLoaded;
        Click(kZone);
        ASSERT_TRUE(UntilLevelLoaded(loaded)) << "a zone of one level starts it; " << Where();
        EXPECT_EQ(Scenes().SceneContext()->CurrentLevel()->LevelName(), kLevel);
        ASSERT_NO_FATAL_FAILURE(TalkTo("Objective1", {"\"Thanks!\""}));
        ASSERT_NE(UntilButton("Main Menu", 600), nullptr) << "the victory dialog; " << Where();
        EXPECT_TRUE(ProgressOf(kLevel).IsCompleted());
        EXPECT_EQ(Chests().size(), 3u);
        EXPECT_EQ(ReadSave().Money, 0.0f) << "nothing earned but the chests, which wait";
        EXPECT_EQ(ReadSave().Gems, 2.0f);
        EXPECT_TRUE(ReadSave().ActiveLoadout->Contains("Pistol.weapon")) << "equipped over the restarts";
        Click("Main Menu");
        ASSERT_TRUE(UntilShown("MainMenu", "Play", 4000)) << Where();
    }
};

TEST_F(WholeRoadTest, EveryPartPlayedInTurnByTapsAndKeysLeavesTheSameSavesTwice) {
    ASSERT_NO_FATAL_FAILURE(Road());
    const Saves first = ReadSaves();
    world.reset();
    fs::rename(DataPath(), root / "first-run");
    ASSERT_NO_FATAL_FAILURE(Road());
    const Saves second = ReadSaves();
    for (const auto& [file, content] : first)
        EXPECT_EQ(content, second.count(file) ? second.at(file) : "<missing>") << file;
    for (const auto& [file, content] : second)
        EXPECT_EQ(first.count(file), 1u) << file << " only in the second run";
}

}  // namespace
}  // namespace tarnwell::scenario
