// The statistics screen opened from the main menu's "Points", over saved statistics and awards in a
// temporary data folder, and the accuracy it shows.

#include "core/events/payloads/PlayerStatisticsPayload.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "progress/AchievementsRepository.h"
#include "progress/PlayerStatisticsRecord.h"
#include "progress/PlayerStatisticsRepository.h"
#include "screens/StatisticsUiManager.h"
#include "tests/screens/MenuScenario.h"
#include "ui/hud/ProgressUiElement.h"

#include <gtest/gtest.h>

namespace tarnwell::screens {
namespace {

using testing::MenuScenario;

// Checks the accuracy sums on their own, then the statistics screen in the running game over the
// same 3 hits of 8 shots. Save has to come before the boot, because the points in it are turned
// into a rank when the menu starts. The screen test then follows the data outwards: the loading
// texts, the labels and bars, the commands behind the ranks, and last the events raised by a click
// on a locked and on an earned rank.
TEST(AccuracyTest, WholePercentHalvesToEvenCappedAtAHundredWithTheBarOfHitsOverShots) {
    struct Case {
        int hits, shots, percent;
        float current, maximum;
        const char* text;
    };
    // 1 of 8 is 12.5 and goes to 12, 3 of 8 is 37.5 and goes to 38: both halves land on the even
    // number. 9 of 8 is held at 100 with the bar at 8 of 8, and without shots all values are zero,
    // so 5 of 0 drops the hits instead of dividing.
    for (const Case c : {Case{1, 8, 12, 1, 8, "Accuracy: 12%"}, Case{3, 8, 38, 3, 8, "Accuracy: 38%"},
                         Case{1, 3, 33, 1, 3, "Accuracy: 33%"}, Case{3, 3, 100, 3, 3, "Accuracy: 100%"},
                         Case{9, 8, 100, 8, 8, "Accuracy: 100%"}, Case{0, 0, 0, 0, 0, "Accuracy: 0%"},
                         Case{5, 0, 0, 0, 0, "Accuracy: 0%"}}) {
        SCOPED_TRACE(std::to_string(c.hits) + "/" + std::to_string(c.shots));
        const Accuracy a = Accuracy::Of(c.hits, c.shots);
        EXPECT_EQ(a.percent, c.percent);
        EXPECT_EQ(a.current, c.current);
        EXPECT_EQ(a.maximum, c.maximum);
        EXPECT_EQ(a.Text(), c.text);
    }
}

class StatisticsScreenTest : public MenuScenario {
protected:
    std::shared_ptr<StatisticsUiManager> screen;
    void TearDown() override {
        screen.reset();
        MenuScenario::TearDown();
    }
    void Save() {
        auto storage = std::make_shared<engine::SaveStorage>(engine::DataFolder(DataPath()));
        core::PlayerStatistics statistics;
        statistics.Points = 1500;
        statistics.WeaponStats.push_back(std::make_shared<core::WeaponStatistic>(
            core::WeaponStatistic{.PrefabName = "Pistol.weapon", .Kills = 4, .Shots = 8, .Hits = 3}));
        ASSERT_TRUE(
            storage->Write(progress::PlayerStatisticsFile(), progress::PlayerStatisticsRecord(), statistics));
        // Only Cadet is saved as earned, though 1500 points cover a further rank; that one has to
        // be awarded by the game, so both ways to an open rank are tested.
        core::PlayerAchievement cadet;
        cadet.Name = "Cadet";
        cadet.Description = "Gain 1,000 points or more";
        progress::AchievementsRepository(storage).SaveAchievement(cadet);
    }
    [[nodiscard]] std::vector<std::string> TextsUnder(const engine::GameObject& root) const {
        std::vector<std::string> out;
        for (auto* text : root.GetComponentsInChildren<engine::Text>()) out.push_back(text->GetText());
        return out;
    }
};

TEST_F(StatisticsScreenTest, PointsOpensTheWeaponsWithTheirCountsAndEveryRankWithTheEarnedOnesOpen) {
    Save();
    BootWithInput();
    OpenWithContext("MainMenu");
    ASSERT_TRUE(UntilShown("MainMenu", "Points"));
    Click("Points");
    ASSERT_TRUE(UntilShown("Statistics", "Achievement"));
    screen = world->ActiveScene()->Scope()->Resolve<StatisticsUiManager>();
    // A loading text is sampled once after each frame and kept when it changes, so a step that
    // began and ended within one frame would be missing from this list.
    EXPECT_EQ(TextsOf("Statistics"),
              (std::vector<std::string>{"Initializing UI", "Loading assets", "Building menu"}));

    const std::vector<std::string> texts = TextsUnder(*screen->ContentPanel());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Kills:4 Hits:3 Shots: 8"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Kills:0 Hits:0 Shots: 0"), texts.end())
        << "a purchasable weapon never used is listed with zeros";
    // Each row's accuracy bar shows its text and fills by hits over shots.
    const auto bars = screen->ContentPanel()->GetComponentsInChildren<ui::ProgressUiElement>();
    ASSERT_FALSE(bars.empty());
    std::vector<std::string> accuracies;
    for (const auto* bar : bars) accuracies.push_back(bar->Text.Get()->GetText());
    EXPECT_NE(std::find(accuracies.begin(), accuracies.end(), "Accuracy: 38%"), accuracies.end());
    EXPECT_NE(std::find(accuracies.begin(), accuracies.end(), "Accuracy: 0%"), accuracies.end());
    // The search above makes sure that such a bar exists, so this loop cannot skip every bar
    // unnoticed. 3 of 8 fills it to 0.375, not to the rounded 0.38.
    for (const auto* bar : bars) {
        if (bar->Text.Get()->GetText() == "Accuracy: 38%") {
            EXPECT_FLOAT_EQ(bar->ProgressFill.Get()->FillAmount(), 3.0f / 8.0f);
        }
    }

    const auto& commands = screen->AchievementCommands();
    ASSERT_EQ(commands.size(), 8u);
    for (const auto& command : commands) {
        // True for each earned rank, not for Cadet alone: having a picture and the earned message
        // must go together with being enabled.
        const bool cadet = command->Image() != nullptr && command->Message() == "Earned";
        EXPECT_EQ(command->IsEnabled(), cadet);
        EXPECT_EQ(command->Verb(), "Achievement");
    }
    // The saved Cadet, and Mercenary, which the 1500 points earn when the menu starts.
    EXPECT_EQ(commands[0]->Message(), "Earned");
    EXPECT_EQ(commands[1]->Message(), "Earned");
    EXPECT_TRUE(commands[2]->Message().empty());

    // Landscape: the weapons beside the ranks.
    Frames(2);
    EXPECT_NE(screen->ContentGroupPanel()->GetComponent<engine::HorizontalLayoutGroup>(), nullptr);

    std::vector<core::EventType> raised;
    auto bus = world->AppScope().Resolve<core::IEventManager>();
    // The type is captured by value because it changes with each turn, the list by reference so
    // that both listeners fill the same one and keep the order of events.
    for (auto type : {core::EventType::ShowOverlayDialog, core::EventType::UiButtonClickAttempted})
        bus->StartListening(type,
                            core::EventListener::FromClosure(
                                [&raised, type](const core::EventPayloadPtr&) { raised.push_back(type); }));
    std::vector<ui::UiElementBase*> buttons;
    for (auto* element : world->FindObjectsOfType<ui::UiElementBase>())
        if (element->Verb() == "Achievement")
            buttons.push_back(element);
    ASSERT_EQ(buttons.size(), 8u);
    ui::UiElementBase* earned = nullptr;
    ui::UiElementBase* locked = nullptr;
    // Keeps the last button of each kind. They are picked by lock state because the eight share
    // one verb, and a search by verb would return just the first match.
    for (auto* b : buttons) (b->IsLocked() ? locked : earned) = b;
    ASSERT_NE(earned, nullptr);
    ASSERT_NE(locked, nullptr);
    ClickOn(*locked);
    EXPECT_EQ(raised, (std::vector<core::EventType>{core::EventType::UiButtonClickAttempted}));
    raised.clear();
    ClickOn(*earned);
    // A button showing a message reports the attempt too, then runs: the rank's description.
    EXPECT_EQ(raised, (std::vector<core::EventType>{core::EventType::UiButtonClickAttempted,
                                                    core::EventType::ShowOverlayDialog}));
}

}  // namespace
}  // namespace tarnwell::screens
