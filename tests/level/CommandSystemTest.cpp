// The unlock rules over real level files and real saved progress.

#include "level/CommandSystem.h"

#include "core/commands/DelegateCommand.h"
#include "core/commands/LoadLevelCommand.h"
#include "core/commands/LoadZoneCommand.h"
#include "core/events/EventManager.h"
#include "core/events/payloads/LevelProgressPayload.h"
#include "core/levels/Level.h"
#include "core/scene/NavigationEventParameter.h"
#include "core/scene/SceneContext.h"
#include "core/scene/SceneContextManager.h"
#include "core/settings/GameSettings.h"
#include "engine/assets/AssetStore.h"
#include "engine/io/SaveStorage.h"
#include "engine/log/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/time/Clock.h"
#include "progress/DirectoryLevelRepository.h"
#include "progress/LevelProgressRepository.h"
#include "tests/engine/io/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace tarnwell::level {
namespace {

// Zone P holds A and B, zone Q holds C; Lobby is a multiplayer level, "TestRange" a test level.
class Campaign {
public:
    // Each campaign writes to temporary folders of its own, so completions never leak from one
    // case into the next. The order matters: the levels are saved first, then the progress goes to
    // disk, and the rules are built last because they take the second progress repository, not the
    // one that did the writing.
    explicit Campaign(const std::set<std::string>& completed) {
        auto storage = std::make_shared<engine::SaveStorage>(engine::DataFolder(data_.Path()));
        assets_.emplace(empty_.Path(), registry_);
        levels_ = std::make_shared<progress::DirectoryLevelRepository>(*assets_, storage);
        levels_->Initialize();
        // The order index runs on across the zones, so C (3) comes straight after B (2) although
        // it lies in another zone. That gives the zones an order too: P, Q, R, then Online.
        // Changing an index here changes the answers expected in the table of cases below.
        Add("A", "P", 1);
        Add("B", "P", 2);
        Add("C", "Q", 3);
        Add("TestRange", "R", 4);
        Add("Lobby", "Online", 5, true);
        progress_ = std::make_shared<progress::LevelProgressRepository>(bus_, storage, clock_);
        progress_->Initialize();
        for (const std::string& name : completed) {
            // A completion takes the path of the running game: an event on the bus, picked up by
            // the progress repository. That repository therefore has to exist and be initialized
            // before this loop starts.
            auto record = std::make_shared<core::LevelProgress>();
            record->Name = name;
            record->lastCompletedOn = "2026-12-27T07:00:00.0000000Z";
            bus_->TriggerEvent(core::EventType::SaveLevelProgress,
                               std::make_shared<const core::LevelProgressPayload>(record));
        }
        // A new scene's repository: completion is read back from the files.
        progress_ = std::make_shared<progress::LevelProgressRepository>(bus_, storage, clock_);
        progress_->Initialize();
        rules_ = std::make_shared<CommandSystem>(progress_, levels_);
    }

    // Asks through a real LoadLevelCommand rather than the rules directly, so the command's own
    // use of the rules is tested as well. A name that no saved level has still gets an answer.
    [[nodiscard]] bool LevelOpen(const std::string& name) {
        auto found = levels_->GetLevel(name, Zone(name));
        std::shared_ptr<core::ILevel> level;
        if (found.Ok()) {
            level = found.Value();
        } else {
            // "Nowhere" ends up here: Zone() answers "P" for it, the lookup there fails, and a
            // level with nothing but a name is judged instead.
            auto made =
                std::make_shared<core::Level>(core::TextGrid{}, core::TextGrid{}, core::TextGrid{},
                                              core::TextGrid{}, std::nullopt, core::TextGrid{}, "", "");
            made->SetLevelName(name);
            level = made;
        }
        return core::LoadLevelCommand(level, scenes_, bus_, rules_, nullptr, {}).IsEnabled();
    }
    // The zone name goes to the command unchecked, so a zone without levels, such as "Nowhere",
    // can be asked about too.
    [[nodiscard]] bool ZoneOpen(const std::string& zone) {
        return core::LoadZoneCommand(zone, scenes_, bus_, rules_, nullptr, {}).IsEnabled();
    }
    [[nodiscard]] CommandSystem& Rules() const { return *rules_; }

private:
    void Add(const std::string& name, const std::string& zone, int order, bool multiplayer = false) {
        core::Level level({}, {}, {}, {}, std::nullopt, {}, "", "");
        level.SetLevelName(name);
        level.SetZone(zone);
        level.SetOrderIndex(order);
        level.SetIsMultiplayer(multiplayer);
        // A fatal assertion needs a function returning void, which a constructor is not, hence
        // this helper. On failure it leaves only Add, and the constructor carries on with the next
        // level.
        ASSERT_TRUE(levels_->SaveLevel(level).Ok());
    }
    // Repeats the zones given in the constructor. A level added there outside P needs a line here
    // as well, or LevelOpen looks for it in P, misses it and judges the bare level instead.
    static std::string Zone(const std::string& name) {
        if (name == "C")
            return "Q";
        if (name == "Lobby")
            return "Online";
        if (name == "TestRange")
            return "R";
        return "P";
    }

    testing_io::TempFolder empty_;
    testing_io::TempFolder data_;
    engine::ComponentRegistry registry_;
    std::optional<engine::AssetStore> assets_;
    // Must stay above bus_, whose initializer uses it: members are initialized in the order they
    // are declared.
    engine::Clock clock_;
    std::shared_ptr<core::EventManager> bus_ = std::make_shared<core::EventManager>(clock_);
    std::shared_ptr<core::ISceneManager> scenes_ = std::make_shared<core::SceneContextManager>();
    std::shared_ptr<progress::DirectoryLevelRepository> levels_;
    std::shared_ptr<progress::LevelProgressRepository> progress_;
    std::shared_ptr<CommandSystem> rules_;
};

TEST(CommandSystemTest, LevelsAndZonesOpenByTheCompletionOfWhatComesBefore) {
    const struct {
        std::set<std::string> completed;
        std::string name;
        bool level;  // a level command, else a zone command
        bool open;
    } cases[] = {
        {{}, "A", true, true},
        {{}, "B", true, false},
        {{"A"}, "B", true, true},
        {{"A"}, "C", true, false},
        {{"B"}, "C", true, true},  // only the level just before counts
        {{}, "TestRange", true, true},
        {{}, "Lobby", true, false},  // no single-player level: judged by the first
        {{"A"}, "Lobby", true, true},
        {{}, "Nowhere", true, false},
        {{}, "P", false, true},
        {{"A"}, "Q", false, false},
        {{"A", "B"}, "Q", false, true},
        {{}, "R", false, false},  // after Q, whose level C is not done
        {{"C"}, "R", false, true},
        {{}, "Nowhere", false, true},  // not a zone: open
        {{}, "my TEST zone", false, true},
    };
    // A fresh campaign for each row. For zones the table shows that only the zone just before
    // counts: with A alone Q stays shut because B is open work in P, while C alone opens R
    // although A and B are not done.
    for (const auto& c : cases) {
        Campaign campaign(c.completed);
        EXPECT_EQ(c.level ? campaign.LevelOpen(c.name) : campaign.ZoneOpen(c.name), c.open)
            << (c.level ? "level " : "zone ") << c.name << " after " << c.completed.size() << " completed";
    }
}

TEST(CommandSystemTest, OtherCommandsAreLockedAndTheDebugSwitchOpensEverything) {
    Campaign campaign({});
    // Neither a level nor a zone command. It carries the text "A", which as a level would be open
    // from the start, and is refused all the same.
    core::DelegateCommand<std::any> other(
        "A", [](std::any) {}, nullptr, "", {}, "", {}, true, false);
    EXPECT_FALSE(campaign.Rules().IsEnabled(other));
    EXPECT_FALSE(campaign.LevelOpen("C"));
    // The switch is static and outlives the campaign. The answers are kept in locals and the
    // switch is turned off again before they are judged; left on, it would open the levels that
    // later tests in this process expect to be locked.
    core::GameSettings::SetIsDebug(true);
    const bool debugLevel = campaign.LevelOpen("C");
    const bool debugZone = campaign.ZoneOpen("Q");
    const bool debugOther = campaign.Rules().IsEnabled(other);
    core::GameSettings::SetIsDebug(false);
    EXPECT_TRUE(debugLevel);
    EXPECT_TRUE(debugZone);
    EXPECT_TRUE(debugOther);
}

TEST(CommandSystemTest, AZoneQuestionLogsTheZonesItWalksAndItsAnswer) {
    Campaign campaign({"A"});
    // Starts after the campaign is built, so that the lines logged while saving and loading are
    // not among those compared.
    engine::LogCapture capture;
    EXPECT_FALSE(campaign.ZoneOpen("Q"));
    std::vector<std::string> lines;
    // The repository's own lines (reads, missing files) aside.
    for (const auto& line : capture.Lines()) {
        // rfind with position 0 looks at the start of the line only, so a result other than 0
        // means the line lacks that prefix.
        if (line.text.rfind("LevelProgress:", 0) != 0 && line.text.rfind("Error:", 0) != 0)
            lines.push_back(line.text);
    }
    // The whole list is compared, order included, so one more log line in the rules fails this
    // test. Only P is walked on the way to Q, and B, not completed there, makes the answer False.
    EXPECT_EQ(lines, (std::vector<std::string>{"CHECK LEVEL", "CHECK ZONE", "P", "UNLOCK NEXT ZONE? False"}));
}

TEST(CommandSystemTest, ALockedCommandChangesNothingAndAnOpenOneNavigates) {
    engine::Clock clock;
    auto bus = std::make_shared<core::EventManager>(clock);
    auto scenes = std::make_shared<core::SceneContextManager>();
    // The current level and zone are read back from this context, so it has to be set before a
    // command runs.
    scenes->SetContext(std::make_shared<core::SceneContext>());
    std::vector<core::NavigationEventParameter> navigations;
    const auto listener = core::EventListener::FromClosure([&](const core::EventPayloadPtr& payload) {
        navigations.push_back(*std::dynamic_pointer_cast<const core::NavigationEventParameter>(payload));
    });
    bus->StartListening(core::EventType::Navigate, listener);
    auto level = std::make_shared<core::Level>(core::TextGrid{}, core::TextGrid{}, core::TextGrid{},
                                               core::TextGrid{}, std::nullopt, core::TextGrid{}, "", "");
    level->SetLevelName("Docks");
    level->SetZone("Harbour");

    Campaign locked({});
    // The campaign owns the rules, so this pointer gets a deleter that does nothing; an ordinary
    // one would delete them a second time. "Docks" is not among the campaign's levels and is
    // locked as "Nowhere" is.
    core::LoadLevelCommand(level, scenes, bus, std::shared_ptr<CommandSystem>(&locked.Rules(), [](auto*) {}),
                           nullptr, {})
        .Execute(std::any());
    EXPECT_TRUE(navigations.empty());
    EXPECT_EQ(scenes->SceneContext()->CurrentLevel(), nullptr);

    // Without rules the command is open, so the same level that was refused above now loads.
    core::LoadLevelCommand open(level, scenes, bus, nullptr, nullptr, {});
    EXPECT_FLOAT_EQ(open.ExecutionDelay(), 0.2f);
    // Execute does not wait out the delay itself: both navigations are already recorded when they
    // are counted below.
    open.Execute(std::any());
    core::LoadZoneCommand("Docks zone", scenes, bus, nullptr, nullptr, {}).Execute(std::any());
    ASSERT_EQ(navigations.size(), 2u);
    EXPECT_EQ(navigations[0].Scene, "Level");
    EXPECT_EQ(navigations[0].SceneParameter, "Docks");
    EXPECT_TRUE(navigations[0].Async);
    EXPECT_EQ(navigations[1].Scene, "Zone");
    EXPECT_FALSE(navigations[1].Async);
    EXPECT_EQ(scenes->SceneContext()->CurrentLevel(), level) << "a zone keeps the level chosen";
    EXPECT_EQ(scenes->SceneContext()->CurrentZone(), "Docks zone");
}

}  // namespace
}  // namespace tarnwell::level
