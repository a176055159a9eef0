// Chests and rewards as the player meets them, clicked with the mouse through the window: a chest
// won by a real victory shows in the main menu's bar, opens (at once, after its waiting time, or
// with the bonus video that triples it), pays into the save and survives a restart with its badge;
// a reward waiting for a video is paid when the video was watched. The advertising service is
// scripted: no advertising network runs here.

#include "core/contracts/progress/ILevelRepository.h"
#include "core/contracts/progress/IRewardRepository.h"
#include "core/events/payloads/CollisionEventPayload.h"
#include "core/levels/Level.h"
#include "core/scene/SceneContext.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/io/SaveStorage.h"
#include "progress/ChestItemContentStrategy.h"
#include "progress/ChestOpenContentStrategy.h"
#include "progress/GameEventsRecord.h"
#include "progress/PlayerInventoryDataRecord.h"
#include "progress/PlayerStatisticsRepository.h"
#include "progress/RewardsRepository.h"
#include "progress/SavedRecords.h"
#include "screens/ScreenCanvas.h"
#include "tests/support/ModelCameraCheck.h"
#include "tests/support/RoadScenario.h"
#include "tests/support/ScriptedAds.h"

#include <gtest/gtest.h>

namespace tarnwell::screens {
namespace {

namespace fs = std::filesystem;

// Plays the chest, reward and rank flows of the main menu with mouse clicks and checks them both
// on screen and in the save. Start boots the game with the scripted advertising; OpenMainMenu then
// loads the menu, so a test writes its prepared saves between the two. A video is made ready,
// shown by a click, finished with a result and delivered, and the payment is checked after that.
// Restart replaces the world, so pointers into the old one are dead and what the menu shows next
// has to come from the data folder.
class ChestRoadTest : public tarnwell_testing::RoadScenario {
protected:
    // One object for the whole test: its script and its list of shown videos carry on over
    // Restart.
    tarnwell_testing::ScriptedAdService ads;

    /// The game over the data folder, with the scripted advertising service in every scene.
    void Start() {
        BootWithInput();
        Decorate("CommonSceneInstaller", [this](engine::Container& scope) {
            // The deleter does nothing because the fixture owns the service; a container that
            // drops its pointer with a scene must not delete a member.
            scope.Bind<engine::AdService>().FromInstance(
                std::shared_ptr<engine::AdService>(&ads, [](auto*) {}));
        });
    }
    /// Ends the program's world, as closing the window does; the saves stay.
    void Restart() {
        // The old world has to end before the next one boots over the same data folder.
        world.reset();
        Start();
    }
    // A failed assertion in this helper ends only the helper, not the test that called it.
    void OpenMainMenu() {
        OpenWithContext("MainMenu");
        ASSERT_TRUE(UntilShown("MainMenu", "Play", 4000));
    }
    /// Plays a level of nothing but the player to its victory dialog.
    void WinALevel() {
        // Called once per layer, so that the four layers are separate grids of the same 29 by 29
        // size.
        auto grid = [] { return core::TextGrid(29, 29); };
        core::TextGrid sky(1, 1);
        sky.At(0, 0) = "Default.skybox";
        core::Level level(grid(), grid(), grid(), grid(), std::nullopt, sky, "GameCamera.camera",
                          "AutoShoot.playerController");
        level.SetLevelName("Chests");
        level.SetZone("Tests");
        // Rows and columns 12 to 16 make a 5 by 5 floor around cell 14, the middle of the indices
        // 0 to 28, where the player stands.
        for (int r = 12; r <= 16; ++r)
            for (int c = 12; c <= 16; ++c) level.Map().At(r, c) = "Default.terrain";
        // The player is placed through the enemies layer, and no other unit is put there.
        level.Enemies().At(14, 14) = "PlayerCyberPunk.PlayerUnitActor";
        auto levels = world->AppScope().Resolve<core::ILevelRepository>();
        ASSERT_TRUE(levels->SaveLevel(level));
        auto context = std::make_shared<core::SceneContext>();
        context->SetCurrentScene("Level");
        // Read back from the repository by the name and zone set above, so the scene gets the
        // level as it was saved.
        context->SetCurrentLevel(levels->GetLevel("Chests", "Tests").Value());
        Scenes().SetContext(context);
        auto bus = world->AppScope().Resolve<core::IEventManager>();
        bool loaded = false;
        bus->StartListening(
            core::EventType::LevelLoaded,
            core::EventListener::FromClosure([&loaded](const core::EventPayloadPtr&) { loaded = true; }));
        // The context and the listener have to be in place before the load: the context carries
        // the level to play, and a LevelLoaded event fired earlier than the listener would be
        // missed.
        world->LoadScene("Level");
        ASSERT_TRUE(Until([&loaded] { return loaded; }, 600));
        // The level holds no goal of its own, so the victory is brought about by hand: one
        // objective is announced, then reported complete.
        bus->TriggerEvent(core::EventType::ObjectiveSpawned);
        bus->TriggerEvent(core::EventType::ObjectiveComplete);
        ASSERT_TRUE(UntilShown("Level", "Main Menu", 200)) << "the victory dialog";
    }

    // Reads the file anew at each call, so it shows what was really stored and not what the menu
    // displays. The result is taken unchecked, so a readable inventory save must exist.
    [[nodiscard]] float SavedMoney() const {
        return Storage()
            .Read(progress::PlayerSaveFile(), progress::PlayerInventoryDataRecord())
            .Value()
            .Money;
    }
    // Empty in three cases: the file can't be read, it holds no effects, or none of them has this
    // verb.
    [[nodiscard]] std::optional<std::int32_t> SavedBadge(const std::string& verb) const {
        auto read = Storage().Read({"", "game.events"}, progress::GameEventsRecord());
        if (!read || !read.Value().effect)
            return std::nullopt;
        for (const auto& [name, weighting] : *read.Value().effect)
            if (name == verb)
                return weighting.value;
        return std::nullopt;
    }
    /// The particle count of the badge the display of `verb` shows; none without a badge.
    [[nodiscard]] std::optional<int> BadgeOn(const std::string& verb) const {
        ui::UiElementBase* display = FindButton(verb);
        if (display == nullptr)
            return std::nullopt;
        // The first active system below the display counts as the badge; a display with only
        // inactive ones has none.
        for (auto* system : display->Owner().GetComponentsInChildren<engine::ParticleSystem>())
            if (system->Owner().ActiveInHierarchy())
                return system->maxParticles;
        return std::nullopt;
    }
    /// The amount of the one money entry of the chest's loot this run.
    [[nodiscard]] float LootOf(const std::string& chest) const {
        // Asks the active scene's own configuration, so it has to be called while the scene that
        // rolls the loot is still open.
        const auto* config =
            world->ActiveScene()->Scope()->Resolve<core::IPrefabConfigurationProvider>()->GetConfigFor(chest);
        const auto& loot =
            config->GetConfigurationValue<core::ChestSettings>(core::Config::ChestSettings).LootList;
        // The amount is the text before the first dot: "500.money" gives 500. The loot list must
        // not be empty.
        return std::stof(loot.front().substr(0, loot.front().find('.')));
    }
};

// The first restart shows that the chest and the gem's badge come from the save, the second that
// the payment does and that the opened chest stays gone.
TEST_F(ChestRoadTest, AChestWonInALevelOpensWithTheBonusVideoPaysThriceAndIsKeptWithItsBadgesOverRestarts) {
    fs::create_directories(DataPath());
    Start();
    OpenMainMenu();
    EXPECT_NE(FindButton("Empty Slot"), nullptr) << "no chest yet";
    WinALevel();
    ASSERT_EQ(Chests().size(), 1u);
    // Kept as a copy, because the loot is looked up by this name after the world that won the
    // chest has ended.
    const std::string won = Chests().front().chestPrefabName;
    // The program ends on the victory dialog, a second after the gem was granted.
    Frames(12);
    EXPECT_EQ(SavedBadge("Gems"), 5);
    Restart();
    OpenMainMenu();
    EXPECT_EQ(BadgeOn("Gems"), 5) << "the gem's badge, kept over the restart";

    ui::UiElementBase* chestButton = FindButton("Open Chest");
    ASSERT_NE(chestButton, nullptr);
    // The message carries the number of chests held, here the single one won.
    EXPECT_EQ(chestButton->Command()->Message(), "1");
    std::vector<std::string> bar;
    // Follows the order of the children, which is the order in the bar; children without an
    // element are passed over.
    for (std::size_t i = 0; i < chestButton->Owner().Parent()->ChildCount(); ++i)
        if (auto* element = chestButton->Owner().Parent()->Child(i).GetComponent<ui::UiElementBase>())
            bar.push_back(element->Verb());
    EXPECT_EQ(bar, (std::vector<std::string>{"Open Chest", "Loadout", "Shop", "Play"}));
    // Taken before the opening, so the later checks measure only the gain and don't depend on what
    // the player started with or won in the level.
    const float money = SavedMoney();

    Click("Open Chest");
    auto* opening = UntilDialog<progress::ChestOpenContentStrategy>();
    ASSERT_NE(opening, nullptr);
    Frames(2);
    EXPECT_TRUE(tarnwell_testing::ShowsAll(opening->ModelCamera(), screens::ScreenCanvas::ScreenSize(*world),
                                           {opening->ChestModel()}))
        << "the chest's model in its dialog";
    // A handle and not a plain pointer: it yields null once the camera is destroyed, which is
    // checked after the menu has reloaded.
    const engine::Handle<engine::Camera> chestCamera(opening->ModelCamera());
    EXPECT_NE(FindButton("Open"), nullptr);
    ASSERT_NE(FindButton("Bonus Open"), nullptr);
    EXPECT_EQ(FindButton("Bonus Open")->Command()->Message(), "X3");

    // Must be set before the click; without a ready video the bonus request fails and only brings
    // the buttons back.
    ads.ready["rewardedVideo"] = true;
    Click("Bonus Open");
    EXPECT_EQ(ads.shown, (std::vector<std::string>{"rewardedVideo"}));
    EXPECT_EQ(FindButton("Bonus Open"), nullptr) << "hidden while the video plays";
    ads.Finish("rewardedVideo", engine::AdShowResult::Finished);
    ads.Deliver();
    auto* items = UntilDialog<progress::ChestItemContentStrategy>(80);
    ASSERT_NE(items, nullptr) << "3.5 s of the opening, then 1 s";
    // The "X3" of the button applied to the loot: an entry of "500.money" would pay 1500.
    const float amount = 3 * LootOf(won);
    EXPECT_EQ(items->Shown(), (std::vector<std::string>{"$" + fmt::format("{}", amount)}));
    ASSERT_NE(items->collectButton.Get(), nullptr);
    ClickObject(items->collectButton->Owner());
    // Both the chest's removal and the payment are in the save directly after the click, before
    // the menu reloads.
    EXPECT_TRUE(Chests().empty());
    EXPECT_EQ(SavedMoney(), money + amount);
    ASSERT_TRUE(UntilShown("MainMenu", "Empty Slot", 200)) << "the menu reloaded without the chest";
    EXPECT_EQ(chestCamera.Get(), nullptr) << "the chest's camera went with its dialog";
    // A twentieth of the gain, but at least 5: a gain of 1500 gives 75 particles, while 60 would
    // give 3 and is raised to 5.
    EXPECT_EQ(BadgeOn("Money"), std::max(5, static_cast<int>(amount * 0.05f))) << "the gain's badge";

    Restart();
    OpenMainMenu();
    EXPECT_EQ(SavedMoney(), money + amount);
    EXPECT_NE(FindButton("Empty Slot"), nullptr);
}

// The failing bonus is tried first, while no time is running, so the countdown afterwards also
// proves that the failure left the chest usable.
TEST_F(ChestRoadTest, ATimedChestCountsDownAndOpensFreeAtZeroAndOnTheDesktopTheBonusGivesTheButtonsBack) {
    fs::create_directories(DataPath());
    Start();
    // Without a start time the chest is not waiting yet; its 3600 seconds begin with the click on
    // "Open".
    core::Chest timed(engine::Guid::NewRandom(), "RandomMoneyLow.chest", {}, 3600);
    ASSERT_TRUE(Storage().Write({"chests", engine::SaveStorage::FileName(timed.Guid(), "chest")},
                                progress::ChestRecord(), progress::StoredChest::Of(timed)));
    OpenMainMenu();
    Click("Open Chest");
    auto* opening = UntilDialog<progress::ChestOpenContentStrategy>();
    ASSERT_NE(opening, nullptr);

    // No video is ready: the bonus asks, fails, and both choices come back.
    Click("Bonus Open");
    EXPECT_NE(FindButton("Bonus Open"), nullptr);
    EXPECT_NE(FindButton("Open"), nullptr);

    core::DateTime now = core::DateTime::UtcNow();
    // Set before the click on "Open", so the stored start can be compared with `now` to the tick.
    opening->Now = [&now] { return now; };
    Click("Open");
    EXPECT_EQ(Chests().front().startTime.Ticks, now.Ticks()) << "the waiting time is stored";
    ASSERT_TRUE(opening->CountingDown());
    // One second of 3600 is gone, which leaves 3599 seconds, shown as 00:59:59.
    now = now.AddSeconds(1);
    Frame();
    auto* countdown = opening->OpenButton()->GetComponentInChildren<engine::Text>();
    EXPECT_EQ(countdown->GetText(), "00:59:59");
    // Now 3601 seconds after the start, so the next frame finds the wait over.
    now = now.AddSeconds(3600);
    Frame();
    EXPECT_FALSE(opening->CountingDown());
    // Fetched again, because a free-opening button stands here once the countdown has ended.
    ASSERT_NE(opening->OpenButton(), nullptr);
    // A search that may match only at position 0 tests for the prefix, so anything appended to the
    // object's name does no harm.
    EXPECT_EQ(opening->OpenButton()->Name().rfind("ChestFreeOpenBtn", 0), 0u);
    ClickObject(*opening->OpenButton());
    EXPECT_TRUE(opening->Opening());
    auto* items = UntilDialog<progress::ChestItemContentStrategy>(80);
    ASSERT_NE(items, nullptr);
}

TEST_F(ChestRoadTest, ARewardWaitingForAVideoIsOfferedAndPaidWhenTheVideoWasWatched) {
    fs::create_directories(DataPath());
    Start();
    // A repository of the test's own over the game's storage: it prepares the rewards and later
    // counts what the game has left of them.
    auto rewards =
        std::make_shared<progress::RewardsRepository>(world->AppScope().Resolve<engine::SaveStorage>());
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(rewards->SaveReward(core::Reward(
            engine::Guid::NewRandom(), "500.money", core::DateTime::UtcNow(), core::RewardType::AdRewarded)));
    ASSERT_TRUE(rewards->SaveReward(core::Reward(engine::Guid::NewRandom(), "3.gems",
                                                 core::DateTime::UtcNow(), core::RewardType::Instant)));
    OpenMainMenu();
    std::vector<ui::UiElementBase*> offered;
    // Collects each match instead of taking the first, since the number of buttons is what is
    // tested.
    for (auto* element : world->FindObjectsOfType<ui::UiElementBase>())
        if (element->Verb() == "Instant Reward" && element->Owner().ActiveInHierarchy())
            offered.push_back(element);
    ASSERT_EQ(offered.size(), 1u) << "one button for the two of one template; none for the instant reward";
    const float money = SavedMoney();
    ads.ready["rewardedVideo"] = true;
    ClickOn(*offered.front());
    EXPECT_EQ(ads.shown, (std::vector<std::string>{"rewardedVideo"}));
    EXPECT_EQ(SavedMoney(), money) << "nothing before the video was watched";
    ads.Finish("rewardedVideo", engine::AdShowResult::Finished);
    ads.Deliver();
    Frames(2);
    // One video pays one reward: 500 and not 1000, although two of the template were waiting.
    EXPECT_EQ(SavedMoney(), money + 500);
    EXPECT_EQ(rewards->NumberOfRewardsOfType(core::RewardType::AdRewarded).Value(), 1u);
    // The second reward is still unpaid, so its button has to be offered again.
    ASSERT_TRUE(UntilShown("MainMenu", "Instant Reward", 200));
}

TEST_F(ChestRoadTest, TheRanksThePointsEarnAreAwardedOnceAndTheBestShowsInTheMenu) {
    fs::create_directories(DataPath());
    Start();
    core::PlayerStatistics statistics;
    statistics.Points = 2500;
    // Stored before the menu opens, which awards the ranks these points have earned.
    progress::PlayerStatisticsRepository(world->AppScope().Resolve<core::IEventManager>(),
                                         world->AppScope().Resolve<engine::SaveStorage>())
        .SaveStatistics(std::make_shared<core::PlayerStatistics>(statistics));
    OpenMainMenu();
    std::vector<std::string> awarded;
    for (const auto& entry : fs::directory_iterator(DataPath() / "achievements"))
        awarded.push_back(entry.path().filename().string());
    // A directory is listed in no fixed order, so the names are sorted before the comparison.
    std::sort(awarded.begin(), awarded.end());
    EXPECT_EQ(awarded, (std::vector<std::string>{"Cadet.achievement", "Captain.achievement",
                                                 "Mercenary.achievement"}));
    // One button per group: the highest rank of "Rank".
    ASSERT_NE(FindButton("Captain"), nullptr);
    // "Cadet" was awarded too, as its file shows, but the higher rank takes its place in the menu.
    EXPECT_EQ(FindButton("Cadet"), nullptr);
    // Remembered before the next scene loads; awarding the rank again would write the file and
    // change this time.
    const auto written = fs::last_write_time(DataPath() / "achievements" / "Cadet.achievement");

    Click("Captain");
    ASSERT_TRUE(UntilShown("Statistics", "Achievement", 400)) << "an achievement leads to the statistics";
    EXPECT_EQ(fs::last_write_time(DataPath() / "achievements" / "Cadet.achievement"), written)
        << "an award is written once";
}

}  // namespace
}  // namespace tarnwell::screens
