// The end of a level in the real "Level" scene: the camera parameters along the level's course, the
// victory and defeat dialogs with their rewards and buttons, and what the buttons keep or forget of
// the level's saved progress.

#include "core/config/IPrefabConfigurationProvider.h"
#include "core/contracts/inventory/IInventoryItemFactory.h"
#include "core/contracts/inventory/IPlayerInventoryRepository.h"
#include "core/contracts/progress/IAdsController.h"
#include "core/contracts/progress/IChestRepository.h"
#include "core/contracts/progress/ILevelProgressRepository.h"
#include "core/contracts/ui/ISpriteRepository.h"
#include "core/contracts/ui/IUserInterfaceStyleFacade.h"
#include "core/events/payloads/CollisionEventPayload.h"
#include "core/events/payloads/InventoryItemEventPayload.h"
#include "core/events/payloads/LevelCompletePayload.h"
#include "core/events/payloads/LevelProgressPayload.h"
#include "core/levels/InteractiveObjectiveStatus.h"
#include "core/levels/WaveObjectiveStatus.h"
#include "core/prefabs/Layers.h"
#include "core/saves/PlayerInventoryData.h"
#include "core/social/IMultiplayerGameController.h"
#include "engine/anim/Animator.h"
#include "engine/io/SaveStorage.h"
#include "engine/ui/Image.h"
#include "level/LevelCompletedContentStrategy.h"
#include "level/LevelFailedContentStrategy.h"
#include "progress/SavedRecords.h"
#include "tests/level/LevelRun.h"
#include "tests/support/ScriptedAds.h"
#include "ui/UiElementBase.h"
#include "ui/dialogs/ModalDialogController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace tarnwell::level {
namespace {

using core::EventType;
using tarnwell_testing::EmptyLevel;
using tarnwell_testing::LevelRun;

/// A rewarded video that is ready or not, and that the test lets finish.
class ScriptedAds final : public core::IAdsController {
public:
    void PlayRewardedVideoAd(std::weak_ptr<core::ICallback> callback, core::AdFailureHandler) override {
        played = std::move(callback);
    }
    // False unless a test sets it, so the defeat dialog has no AdRevive button by default.
    [[nodiscard]] bool RewardedReady() const override { return ready; }
    void DissableAds() override {}
    void DissableBannerAds() override {}
    void DissableInterstitialAds() override {}
    void PlayVideoAd(std::weak_ptr<core::ICallback>, core::AdFailureHandler) override {}
    void SetBannerPosition(core::AdBannerPosition) override {}
    void ShowBannerAd() override {}
    void HideBannerAd() override {}
    void Initialize(core::AdFailureHandler) override {}
    [[nodiscard]] bool InterstitialReady() const override { return false; }
    bool ready = false;
    std::weak_ptr<core::ICallback> played;
};

// Builds and saves a small level, opens it in the real scene and lets a test drive its end through
// events. The usual order is to construct, call Open, set chests and gems, raise the ending event,
// let time pass and then look the dialog up. Most helpers resolve services from the active scene
// and so need an open level.
class LevelEnd {
public:
    // One name for both the level file and its progress record, so the tests can read the progress
    // back by it.
    static constexpr const char* kLevel = "End";

    /// How the level reaches advertisements: a stand-in of the whole facade, the game's own
    /// facade over a scripted advertising service, or the desktop's service.
    enum class Ads { Stub, Scripted, Desktop };

    explicit LevelEnd(float expectedSeconds = 1000.0f, Ads advertising = Ads::Stub) {
        run.BindInEveryScene([this, advertising](engine::Container& scope) {
            if (advertising == Ads::Stub)
                scope.Bind<core::IAdsController>().FromInstance(tarnwell_testing::Borrow(ads));
            else if (advertising == Ads::Scripted)
                scope.Bind<engine::AdService>().FromInstance(tarnwell_testing::Borrow(service));
        });
        auto level = EmptyLevel(kLevel);
        // A floor of 5 by 5 cells, rows and columns 12 to 16, with the player in its centre at 14,
        // 14.
        for (int r = 12; r <= 16; ++r)
            for (int c = 12; c <= 16; ++c) level->Map().At(r, c) = "Default.terrain";
        level->Enemies().At(14, 14) = "PlayerCyberPunk.PlayerUnitActor";
        // Steers the stars: in the victory cases 1000 seconds without a hit give 4 stars, and 0
        // seconds give 2.
        level->SetExpectedCompletionTime(expectedSeconds);
        run.Save(*level);
    }

    // Errors logged while opening fail the test but do not stop it. The result tells just whether
    // the level opened, which callers check with ASSERT_TRUE.
    bool Open() {
        const bool opened = run.Open(kLevel, "Tests");
        for (const auto* line : run.Errors()) ADD_FAILURE() << line->text;
        return opened;
    }
    // Looked up at each call, because a restart or revive replaces the active scene and a kept
    // reference would point into the old one.
    engine::Container& Scope() const { return *run.test.world.ActiveScene()->Scope(); }
    // Resolves from the scene active at the moment of the call, so after a reload it gives what
    // the new scene is bound to.
    template <class T>
    std::shared_ptr<T> Service() const {
        return Scope().Resolve<T>();
    }
    core::IEventManager& Bus() const { return *run.bus; }
    /// The level being played becomes a multiplayer level.
    void MakeMultiplayer() {
        // Changes the level now held in the scene context, so it must come after Open. The tests
        // call it before the objective completes, so that the end of the level already sees the
        // flag.
        run.test.world.AppScope()
            .Resolve<core::ISceneManager>()
            ->SceneContext()
            ->CurrentLevel()
            ->SetIsMultiplayer(true);
    }
    double Now() const { return run.test.world.GetClock().Time(); }
    void Seconds(float seconds) { run.test.Seconds(seconds); }

    /// The level's one objective completes now (with a hit taken first: one star less).
    void CompleteObjective(bool hitTaken = false) {
        // The spawn is announced before the completion, and a hit falls between the two, while the
        // objective is open.
        Bus().TriggerEvent(EventType::ObjectiveSpawned);
        if (hitTaken) {
            engine::GameObject& player = *run.Generator()->GetPlayer1();
            // The player stands in both object places of the payload, so no enemy has to exist in
            // the level.
            Bus().TriggerEvent(EventType::ObjectHit, std::make_shared<const core::CollisionEventPayload>(
                                                         &player, &player, glm::vec3(0.0f), glm::vec3(0.0f),
                                                         nullptr, nullptr, nullptr, nullptr, 10.0f));
        }
        Bus().TriggerEvent(EventType::ObjectiveComplete);
    }
    // Every chest gets a new random id, so that they are stored as separate chests. A failed save
    // ends this helper alone; the test goes on.
    void HoldChests(int count) {
        auto chests = Service<core::IChestRepository>();
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(chests->SaveChest(core::Chest(engine::Guid::NewRandom(), "Held.chest", {}, 1)));
        }
    }
    // UpdateGems is given a change and not a total, so the current amount is subtracted: with 1
    // gem held, a target of 3 passes 2, and a target of 0 passes -1.
    void SetGems(float gems) {
        auto inventory = Service<core::IPlayerInventoryRepository>();
        inventory->UpdateGems(gems - inventory->GetPlayerInventoryData()->Gems);
    }
    [[nodiscard]] float Gems() const {
        return Service<core::IPlayerInventoryRepository>()->GetPlayerInventoryData()->Gems;
    }
    /// The template names of the stored chests.
    [[nodiscard]] std::vector<std::string> Chests() {
        // Reads the saved files instead of asking the repository, so an award counts when it has
        // really been stored.
        auto storage = run.test.world.AppScope().Resolve<engine::SaveStorage>();
        auto stored = storage->ReadFolder("chests", progress::ChestRecord(), engine::UnreadableFile::Fail);
        std::vector<std::string> names;
        for (const auto& chest : stored.Value()) names.push_back(chest.chestPrefabName);
        return names;
    }

    /// The state machine of the level's camera, or null.
    [[nodiscard]] engine::Animator* CameraAnimator() {
        // Gives null for a missing context, camera or animator alike; the tests assert on the
        // result before using it.
        auto context = run.test.world.AppScope().Resolve<core::ISceneManager>()->SceneContext();
        engine::GameObject* camera = context != nullptr ? context->Camera().Get() : nullptr;
        return camera != nullptr ? camera->GetComponent<engine::Animator>() : nullptr;
    }
    // Null stands both for a level without a dialog host and for a host showing nothing, so the
    // timing tests can read it as "no dialog yet".
    [[nodiscard]] engine::GameObject* Shown() const {
        auto hosts = run.test.world.FindObjectsOfType<ui::ModalDialogController>();
        return hosts.empty() ? nullptr : hosts.front()->Instance();
    }
    // Also null when a dialog of another kind is shown, which is how a test tells victory from
    // defeat. Asking for the common base type finds either one.
    template <class T>
    [[nodiscard]] T* Dialog() const {
        engine::GameObject* shown = Shown();
        return shown != nullptr ? shown->GetComponent<T>() : nullptr;
    }
    /// The verbs of the dialog's buttons, in order.
    [[nodiscard]] static std::vector<std::string> Verbs(engine::GameObject* panel) {
        // A null panel gives an empty list, and children that are not user interface elements are
        // skipped, so the verbs compare directly with the expected row.
        std::vector<std::string> verbs;
        for (std::size_t i = 0; panel != nullptr && i < panel->ChildCount(); ++i) {
            if (auto* element = panel->Child(i).GetComponent<ui::UiElementBase>())
                verbs.push_back(element->Command()->Verb());
        }
        return verbs;
    }
    /// Taps the dialog's button of that verb and lets its delay pass.
    void Tap(ui::MessageDialogContentStrategy& dialog, const std::string& verb) {
        // Calls OnClick on the element itself, so neither the pointer nor the button's place on
        // the screen is involved.
        engine::GameObject* panel = dialog.CommandPannel.Get();
        for (std::size_t i = 0; i < panel->ChildCount(); ++i) {
            auto* element = panel->Child(i).GetComponent<ui::UiElementBase>();
            if (element != nullptr && element->Command()->Verb() == verb) {
                element->OnClick();
                Seconds(0.5f);
                // Leaves at once after the wait: the click may have changed the scene by then, and
                // the panel and its children with it.
                return;
            }
        }
        FAIL() << "no button " << verb;
    }
    // Looks in the first child of the dialog's content, which must already have been built.
    [[nodiscard]] static bool HasRewards(const LevelEndedContentStrategy& dialog) {
        engine::GameObject* area = dialog.GenericContent.Get();
        engine::GameObject& result = area->Child(0);
        return result.FindChild("Rewards") != nullptr;
    }
    // The reward buttons carry the configured display name as their verb, so the tests translate
    // the template name through this. The name must have a configuration, as the result is not
    // checked for null.
    [[nodiscard]] std::string DisplayName(const std::string& name) const {
        const auto* config = Service<core::IPrefabConfigurationProvider>()->GetConfigFor(name);
        return config->GetConfigurationValue<std::string>(core::Config::PrefabName);
    }

    ScriptedAds ads;
    tarnwell_testing::ScriptedAdService service;
    LevelRun run;
};

// Plays one whole level per case and compares the figures, the stored chests and gems, and the
// buttons of the reward panel.
TEST(LevelEndTest, VictoryAwardsTheChestByStarsWhileFourAreHeldAtMost) {
    struct Case {
        float expected;
        bool hitTaken;
        int held;
        int stars;
        std::string chest;  // empty: none
    };
    // The first three cases vary the stars at two chests held: 4, 3 and 2 stars give the high,
    // medium and low chest. The last two vary the chests at 4 stars: with 4 held a fifth is still
    // awarded, with 5 held none is.
    const std::vector<Case> cases = {
        {1000.0f, false, 2, 4, "RandomMoneyHigh.chest"},
        {1000.0f, true, 2, 3, "RandomMoneyMedium.chest"},
        {0.0f, false, 2, 2, "RandomMoneyLow.chest"},
        {1000.0f, false, 4, 4, "RandomMoneyHigh.chest"},
        {1000.0f, false, 5, 4, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stars << " stars, " << c.held << " chests held");
        LevelEnd end(c.expected);
        ASSERT_TRUE(end.Open());
        // Chests and gems are set before the objective completes, because the rewards are granted
        // on the way to the dialog.
        end.HoldChests(c.held);
        end.SetGems(0.0f);
        end.CompleteObjective(c.hitTaken);
        end.Seconds(6.0f);
        auto* victory = end.Dialog<LevelCompletedContentStrategy>();
        ASSERT_NE(victory, nullptr);
        EXPECT_EQ(victory->Figures().starsNo, c.stars);
        EXPECT_EQ(victory->Title->GetText(), "Victory");
        EXPECT_EQ(LevelEnd::Verbs(victory->CommandPannel.Get()), std::vector<std::string>{"Main Menu"});
        const auto chests = end.Chests();
        const auto awarded = std::count(chests.begin(), chests.end(), c.chest);
        // Checks the total, so an unexpected extra chest is caught too: 2 held become 3, 4 become
        // 5, and 5 stay 5.
        EXPECT_EQ(chests.size(), static_cast<std::size_t>(c.held) + (c.chest.empty() ? 0 : 1));
        // The gem is granted in every case and its button always sits in the reward panel.
        EXPECT_EQ(end.Gems(), 1.0f);
        ASSERT_TRUE(LevelEnd::HasRewards(*victory));
        std::vector<std::string> rewards;
        if (!c.chest.empty()) {
            EXPECT_EQ(awarded, 1);
            // The chest's button comes before the gem's, and the comparison below is sensitive to
            // that order.
            rewards.push_back(end.DisplayName(c.chest));
        }
        rewards.push_back(end.DisplayName("1.gems"));
        EXPECT_EQ(LevelEnd::Verbs(victory->RewardPanel.Get()), rewards);
    }
}

/// How many stars of the row are lit and unlit, by their pictures; -1 for a star without one.
std::pair<int, int> StarRow(const LevelEnd& end, const LevelEndedContentStrategy& dialog) {
    // Compares textures and not sprite objects, so two sprites cut from the same picture count as
    // equal. Each comparison adds 0 or 1 to its side: four stars with one lost give {3, 1}.
    auto sprites = end.Service<core::ISpriteRepository>();
    const auto lit = sprites->GetImage("StarAward.Sprite");
    const auto unlit = sprites->GetImage("StarRewardOff.Sprite");
    // No case expects {-1, -1}, so a missing picture fails the comparison instead of passing as
    // zero stars.
    if (lit == nullptr || unlit == nullptr)
        return {-1, -1};
    std::pair<int, int> row{0, 0};
    for (auto* image : dialog.StarPanel->GetComponentsInChildren<engine::Image>(true)) {
        if (!image->GetSprite())
            return {-1, -1};
        row.first += image->GetSprite()->GetTexture() == lit->GetTexture();
        row.second += image->GetSprite()->GetTexture() == unlit->GetTexture();
    }
    return row;
}

TEST(LevelEndTest, TheStarRowAndTheButtonsShowTheirPictures) {
    struct Case {
        bool victory;
        bool hitTaken;
        std::pair<int, int> stars;  // lit, unlit
    };
    // The lit and unlit stars add up to four in each case, so a missing or surplus star shows as
    // well.
    const std::vector<Case> cases = {{true, false, {4, 0}}, {true, true, {3, 1}}, {false, false, {0, 4}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.victory ? "victory" : "defeat") << ", hit " << c.hitTaken);
        LevelEnd end;
        ASSERT_TRUE(end.Open());
        // One gem makes the GemRevive button appear in the defeat case, where the loop below
        // leaves it out of the icon check.
        end.SetGems(1.0f);
        if (c.victory)
            end.CompleteObjective(c.hitTaken);
        else
            end.Bus().TriggerEvent(EventType::PlayerDeath);
        end.Seconds(6.0f);
        // The common base type, as the cases cover both the victory and the defeat dialog.
        auto* dialog = end.Dialog<LevelEndedContentStrategy>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(StarRow(end, *dialog), c.stars);
        // Every button of the dialog's own row carries its icon (the gem's is its rendered
        // thumbnail, which needs a graphics device).
        engine::GameObject* panel = dialog->CommandPannel.Get();
        ASSERT_NE(panel, nullptr);
        for (std::size_t i = 0; i < panel->ChildCount(); ++i) {
            auto* element = panel->Child(i).GetComponent<ui::UiElementBase>();
            if (element != nullptr && element->Command()->Verb() != "GemRevive") {
                EXPECT_NE(element->Command()->Image(), nullptr) << element->Command()->Verb();
            }
        }
    }
}

// Lets a normal victory grant its rewards first, then raises a second dialog by hand and compares
// the stored amounts with those after the first.
TEST(LevelEndTest, AVictoryShownAgainInTheSameRunGrantsNothingMore) {
    LevelEnd end;
    ASSERT_TRUE(end.Open());
    end.SetGems(0.0f);
    end.CompleteObjective();
    end.Seconds(6.0f);
    ASSERT_NE(end.Dialog<LevelCompletedContentStrategy>(), nullptr);
    end.Bus().TriggerEvent(EventType::ShowOverlayDialog,
                           end.Service<core::IUserInterfaceStyleFacade>()->GetVictoryDialogPayload());
    // Looked up again, since the earlier dialog may have been replaced by the new one.
    auto* again = end.Dialog<LevelCompletedContentStrategy>();
    ASSERT_NE(again, nullptr);
    // The one chest and the one gem come from the first victory. The second dialog must add
    // neither, and must not show a reward area either.
    EXPECT_EQ(end.Chests().size(), 1u);
    EXPECT_EQ(end.Gems(), 1.0f);
    EXPECT_FALSE(LevelEnd::HasRewards(*again));
}

// Binds no scripted match, so the dialog stays at its waiting state and the test can check that
// text.
TEST(LevelEndTest, AMultiplayerLevelShowsTheScoreAndTheWayToTheLobby) {
    LevelEnd end;
    ASSERT_TRUE(end.Open());
    end.MakeMultiplayer();
    end.CompleteObjective();
    end.Seconds(6.0f);
    auto* result = end.Dialog<LevelCompletedContentStrategy>();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->Title->GetText(), "Match complete!");
    EXPECT_EQ(LevelEnd::Verbs(result->CommandPannel.Get()), std::vector<std::string>{"Lobby"});
    EXPECT_TRUE(end.Chests().empty());
    engine::GameObject& texts = result->GenericContent->Child(0);
    // The count is asserted first because the next line reads the second child, whose object name
    // carries the waiting text.
    ASSERT_EQ(texts.ChildCount(), 3u);
    EXPECT_EQ(texts.Child(1).Name(), "Waiting for opponent...");
}

/// A match service with one opponent whose result the test sets; no match service runs here.
class ScriptedMatch final : public core::IMultiplayerGameController {
public:
    void PlayMatch() override {}
    // The co_return turns the empty body into a coroutine, which is what produces the Task to
    // return.
    engine::Task LaunchMatch() override { co_return; }
    // Collects the scores in a list instead of keeping the latest, so the test can see that the
    // result was reported exactly once.
    engine::Task ReportFinalScore(float score) override {
        reported.push_back(score);
        co_return;
    }
    void ReportScore(float) override {}
    core::Player GetActivePlayer() override { return me; }
    // Returns a copy, so a caller sees the scores as they stood at its call. The test therefore
    // sets them before it raises the status event.
    core::GameMatch GetActiveMatch() override { return match; }
    core::MatchMetaData GetMatchMetaData() override { return {}; }
    std::vector<core::GameMatch> GetAvailableMatches() override { return {}; }
    std::vector<core::GameMatch> GetPreviousMatches() override { return {}; }
    std::vector<core::Player> GetOnlinePlayers() override { return {}; }
    std::vector<core::PlayerMatch> GetLeaderboard() override { return {}; }
    std::vector<core::PrizeAward> GetPrizes() override { return {}; }
    void ClaimPrize(const std::string&, const std::string&) override {}
    const std::string& Status() const override { return status; }
    void SetStatus(std::string value) override { status = std::move(value); }

    /// The match with my score and the opponent's.
    void Scores(std::int64_t mine, std::int64_t theirs) {
        // The id given to the active player is the one in the first entry below, which is how a
        // reader can tell my score from the opponent's. Clearing the list first keeps a second
        // call from adding the players again.
        me.Id = "me";
        match.Players.clear();
        for (auto [id, score] : {std::pair<const char*, std::int64_t>{"me", mine}, {"them", theirs}}) {
            core::PlayerMatch entry;
            entry.PlayerId = id;
            entry.Score = score;
            match.Players.push_back(entry);
        }
    }
    std::vector<float> reported;
    core::Player me;
    core::GameMatch match;
    std::string status;
};

TEST(LevelEndTest, AMultiplayerResultReportsTheScoreAndShowsTheMatchOnceBothHaveScored) {
    struct Case {
        std::int64_t mine, theirs;
        const char* title;
    };
    // Not everyone scored yet: the waiting dialog stays. A tie is a loss.
    for (const Case c : {Case{50, 0, "Match complete!"}, Case{50, 20, "Victory!"}, Case{50, 50, "You Lost!"},
                         Case{20, 50, "You Lost!"}}) {
        SCOPED_TRACE(c.title);
        auto match = std::make_shared<ScriptedMatch>();
        LevelEnd end;
        // Added after the harness has registered its own bindings and before Open, so the level's
        // scene is built with this match service.
        end.run.BindInEveryScene([match](engine::Container& scope) {
            scope.Bind<core::IMultiplayerGameController>().FromInstance(match);
        });
        ASSERT_TRUE(end.Open());
        end.MakeMultiplayer();
        // The result dialog opens before the opponent's score is known; the scores follow once it
        // is on screen.
        end.CompleteObjective();
        end.Seconds(6.0f);
        auto* result = end.Dialog<LevelCompletedContentStrategy>();
        ASSERT_NE(result, nullptr);
        ASSERT_EQ(match->reported.size(), 1u) << "the final score goes to the match service";
        // The expected report has zero as its floor: a negative number of points is reported as 0.
        EXPECT_EQ(match->reported[0], std::max(result->Figures().pointsNo, 0.0f));
        match->Scores(c.mine, c.theirs);
        // Announces the new scores, upon which the dialog that is already open has to change its
        // title. An opponent's score of 0 counts as not scored yet, so 50 to 0 keeps the waiting
        // title, while 50 to 20 wins and 50 to 50 loses.
        match->OnMatchStatusUpdated.Raise();
        end.Seconds(0.5f);
        EXPECT_EQ(result->Title->GetText(), c.title);
        EXPECT_EQ(LevelEnd::Verbs(result->CommandPannel.Get()), std::vector<std::string>{"Lobby"});
    }
}

TEST(LevelEndTest, ADefeatAwardsTheLowestChestUntilFiveAreHeld) {
    // The two sides of the limit: with 4 held the award makes a fifth, with 5 held there is none.
    for (const int held : {4, 5}) {
        SCOPED_TRACE(held);
        LevelEnd end;
        ASSERT_TRUE(end.Open());
        end.HoldChests(held);
        end.Bus().TriggerEvent(EventType::PlayerDeath);
        // The defeat dialog is due two seconds after the death, which leaves half a second to
        // spare.
        end.Seconds(2.5f);
        auto* defeat = end.Dialog<LevelFailedContentStrategy>();
        ASSERT_NE(defeat, nullptr);
        EXPECT_EQ(defeat->Title->GetText(), "Defeat");
        // The row keeps its four stars in a defeat too.
        EXPECT_EQ(defeat->StarPanel->ChildCount(), 4u);
        const auto chests = end.Chests();
        // The chests held beforehand bear another name, so a chest counted here can only be the
        // award.
        EXPECT_EQ(std::count(chests.begin(), chests.end(), "RandomMoneyLow.chest"), held == 4 ? 1 : 0);
        EXPECT_EQ(LevelEnd::HasRewards(*defeat), held == 4);
    }
}

// Runs the four combinations of a gem held and a video ready, and compares the whole row, order
// included. MainMenu comes first and Replay last, with the revive buttons between them.
TEST(LevelEndTest, TheDefeatButtonsFollowTheGemsAndTheVideo) {
    struct Case {
        float gems;
        bool video;
        std::vector<std::string> verbs;
    };
    const std::vector<Case> cases = {
        {0.0f, false, {"MainMenu", "Replay"}},
        {1.0f, false, {"MainMenu", "GemRevive", "Replay"}},
        {0.0f, true, {"MainMenu", "AdRevive", "Replay"}},
        {1.0f, true, {"MainMenu", "AdRevive", "GemRevive", "Replay"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gems << " gems, video " << c.video);
        LevelEnd end;
        // Set before the level opens, so the video's state is settled before the dialog can ask
        // for it.
        end.ads.ready = c.video;
        ASSERT_TRUE(end.Open());
        // The gems must be in place before the death, as the dialog's row of buttons depends on
        // them.
        end.SetGems(c.gems);
        end.Bus().TriggerEvent(EventType::PlayerDeath);
        end.Seconds(2.5f);
        auto* defeat = end.Dialog<LevelFailedContentStrategy>();
        ASSERT_NE(defeat, nullptr);
        EXPECT_EQ(LevelEnd::Verbs(defeat->CommandPannel.Get()), c.verbs);
    }
}

/// A level left during its second wave, with an interactive objective done, and completed before.
void SaveEarlierProgress(LevelEnd& end) {
    // Fills both kinds of state that a restart treats differently: the objectives' states, which
    // it forgets, and the stars and best time, which it keeps.
    auto progress = std::make_shared<core::LevelProgress>();
    progress->Name = LevelEnd::kLevel;
    progress->starsAwarded = 3;
    progress->bestCompletionTime = "01:15";
    progress->lastCompletedOn = core::LevelProgress::DateText(core::DateTime::UtcNow());
    auto wave = std::make_shared<core::WaveObjectiveStatus>();
    wave->SetCurrentWaveNumber(2);
    progress->Objective = wave;
    auto talk = std::make_shared<core::InteractiveObjectiveStatus>();
    talk->SetIsComplete(true);
    // The map is optional: emplace creates an empty one, replacing any before it, and returns it
    // so that the entry can be added at once.
    progress->Objectives.emplace()["Cop"] = talk;
    // Saved through the event, the way a running level reports its progress, and not written to
    // the repository directly.
    end.Bus().TriggerEvent(EventType::SaveLevelProgress,
                           std::make_shared<const core::LevelProgressPayload>(progress));
}

// Runs the same checks for both buttons, since going to the menu must forget the objectives just
// as a replay does. The two differ only in the scene that is active afterwards.
TEST(LevelEndTest, RestartForgetsTheObjectiveStatesAndKeepsTheFigures) {
    for (const std::string verb : {"Replay", "MainMenu"}) {
        SCOPED_TRACE(verb);
        LevelEnd end;
        ASSERT_TRUE(end.Open());
        // Saved before the death, so that there is progress on file for the button to clear.
        SaveEarlierProgress(end);
        end.Bus().TriggerEvent(EventType::PlayerDeath);
        end.Seconds(2.5f);
        auto* defeat = end.Dialog<LevelFailedContentStrategy>();
        ASSERT_NE(defeat, nullptr);
        end.Tap(*defeat, verb);
        end.Seconds(0.1f);
        // Read from the file, as the next scene reads it.
        auto progress = end.Service<core::ILevelProgressRepository>()->GetLevelProgress(LevelEnd::kLevel);
        ASSERT_NE(progress, nullptr);
        EXPECT_EQ(progress->Objective, nullptr);
        // The optional itself must be empty, not merely hold an empty map.
        EXPECT_FALSE(progress->Objectives.has_value());
        EXPECT_EQ(progress->starsAwarded, 3);
        EXPECT_EQ(progress->bestCompletionTime, "01:15");
        EXPECT_TRUE(progress->IsCompleted());
        // By now the scene has changed, so the defeat pointer is not used after the tap. Service()
        // above already resolves from the new scene.
        EXPECT_EQ(end.run.test.world.ActiveScene()->Name(), verb == "Replay" ? "Level" : "MainMenu");
    }
}

// The counterpart of the restart: a paid revive must leave the saved objectives as they were, so
// the reloaded level can go on from them.
TEST(LevelEndTest, AGemReviveTakesOneGemAndReloadsTheLevelAsSaved) {
    LevelEnd end;
    ASSERT_TRUE(end.Open());
    end.SetGems(3.0f);
    SaveEarlierProgress(end);
    end.Bus().TriggerEvent(EventType::PlayerDeath);
    end.Seconds(2.5f);
    auto* defeat = end.Dialog<LevelFailedContentStrategy>();
    ASSERT_NE(defeat, nullptr);
    // Noted before the tap, because Tap lets half a second pass and the reload may happen within
    // it.
    const int loaded = end.run.loaded;
    end.Tap(*defeat, "GemRevive");
    // Waits frame by frame until a load is counted, with 600 steps as the limit, so that a missing
    // reload fails the next check instead of hanging.
    for (int i = 0; i < 600 && end.run.loaded == loaded; ++i) end.run.test.Steps(1);
    EXPECT_EQ(end.run.loaded, loaded + 1);
    // Three gems less the one paid.
    EXPECT_EQ(end.Gems(), 2.0f);
    auto progress = end.Service<core::ILevelProgressRepository>()->GetLevelProgress(LevelEnd::kLevel);
    ASSERT_NE(progress, nullptr);
    ASSERT_TRUE(progress->Objectives.has_value());
    // The conversation is still recorded as done, whereas a restart would have removed its entry.
    EXPECT_TRUE(progress->Objectives->at("Cop")->IsComplete());
}

TEST(LevelEndTest, AWatchedVideoRevivesAndAVideoEndingAfterTheDialogDoesNothing) {
    LevelEnd end;
    end.ads.ready = true;
    ASSERT_TRUE(end.Open());
    end.Bus().TriggerEvent(EventType::PlayerDeath);
    end.Seconds(2.5f);
    auto* defeat = end.Dialog<LevelFailedContentStrategy>();
    ASSERT_NE(defeat, nullptr);
    end.Tap(*defeat, "AdRevive");
    // Holds the callback just long enough to call it. Null would mean that the button did not ask
    // for a video or that the dialog was already gone.
    auto watched = end.ads.played.lock();
    ASSERT_NE(watched, nullptr);
    const int loaded = end.run.loaded;
    watched->Handle();
    // Must be released before the scene is replaced: this strong pointer would keep the callback
    // alive and the last check would find it unexpired.
    watched.reset();
    for (int i = 0; i < 600 && end.run.loaded == loaded; ++i) end.run.test.Steps(1);
    EXPECT_EQ(end.run.loaded, loaded + 1);
    // The dialog of the earlier run is gone with its scene: its callback ends with it.
    EXPECT_TRUE(end.ads.played.expired());
}

// Runs the game's own facade over the scripted service, so the name of the video slot and the
// passing on of its result are tested along with the dialog.
TEST(LevelEndTest, TheGamesOwnFacadeOffersTheReadyVideoAndItsEndRevives) {
    LevelEnd end(1000.0f, LevelEnd::Ads::Scripted);
    // The same name must turn up in the list of shown videos below.
    end.service.ready["rewardedVideo"] = true;
    ASSERT_TRUE(end.Open());
    end.Bus().TriggerEvent(EventType::PlayerDeath);
    end.Seconds(2.5f);
    auto* defeat = end.Dialog<LevelFailedContentStrategy>();
    ASSERT_NE(defeat, nullptr);
    EXPECT_EQ(LevelEnd::Verbs(defeat->CommandPannel.Get()),
              (std::vector<std::string>{"MainMenu", "AdRevive", "Replay"}));
    end.Tap(*defeat, "AdRevive");
    EXPECT_EQ(end.service.shown, (std::vector<std::string>{"rewardedVideo"}));
    // Taken after the tap here, as the reload is expected from the video's end and not from the
    // button itself.
    const int loaded = end.run.loaded;
    end.service.Finish("rewardedVideo", engine::AdShowResult::Finished);
    end.service.Deliver();
    for (int i = 0; i < 600 && end.run.loaded == loaded; ++i) end.run.test.Steps(1);
    EXPECT_EQ(end.run.loaded, loaded + 1);
}

// Checks just that AdRevive is absent and not the whole row, so the other buttons may change
// without breaking the test.
TEST(LevelEndTest, OnTheDesktopNoVideoIsOffered) {
    LevelEnd end(1000.0f, LevelEnd::Ads::Desktop);
    ASSERT_TRUE(end.Open());
    end.Bus().TriggerEvent(EventType::PlayerDeath);
    end.Seconds(2.5f);
    auto* defeat = end.Dialog<LevelFailedContentStrategy>();
    ASSERT_NE(defeat, nullptr);
    const auto verbs = LevelEnd::Verbs(defeat->CommandPannel.Get());
    EXPECT_EQ(std::count(verbs.begin(), verbs.end(), "AdRevive"), 0);
}

/// Whether the camera's trigger fired since the last look, which clears it.
bool Fired(engine::Animator& camera, const char* trigger) {
    // The trigger is read as a flag before it is reset. Without the reset, a trigger from an
    // earlier step would satisfy a later check.
    const bool fired = camera.GetBool(trigger);
    camera.ResetTrigger(trigger);
    return fired;
}

// Brackets each moment between a check shortly before it and one shortly after, so an event that
// comes too early fails as well as one that comes too late.
TEST(LevelEndTest, TheCameraFollowsTheLevelsCourseAndTheDialogsComeOnTime) {
    LevelEnd end;
    double loadedAt = 0.0;
    // Listens before Open, because the level is loaded during that call and the event would
    // otherwise be missed.
    end.Bus().StartListening(
        EventType::LevelLoaded,
        core::EventListener::FromClosure([&](const core::EventPayloadPtr&) { loadedAt = end.Now(); }));
    ASSERT_TRUE(end.Open());
    auto context = end.run.test.world.AppScope().Resolve<core::ISceneManager>()->SceneContext();
    ASSERT_NE(context->Camera().Get(), nullptr);
    auto* camera = context->Camera().Get()->GetComponent<engine::Animator>();
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(Fired(*camera, "Intro"));
    // Steps to 1.9 s after the load, whatever time Open has used since: loaded at 0.5 and now at
    // 0.6, it steps 1.8 s. The next 0.2 s lead to 2.1, so the movement has to start between the
    // two.
    end.Seconds(static_cast<float>(loadedAt + 1.9 - end.Now()));
    EXPECT_FALSE(Fired(*camera, "Movement"));
    end.Seconds(0.2f);
    EXPECT_TRUE(Fired(*camera, "Movement"));

    // No time passes before the check, so the camera must react within the event itself.
    end.Bus().TriggerEvent(EventType::PlayerHit);
    EXPECT_TRUE(Fired(*camera, "TakeDamage"));

    // LevelComplete 4 s after the last objective, the victory dialog 1 s after it.
    end.CompleteObjective();
    // The checks fall at 3.9 and 4.1 s for the camera and at 4.9 and 5.1 s for the dialog, counted
    // from the objective's completion.
    end.Seconds(3.9f);
    EXPECT_FALSE(Fired(*camera, "LevelComplete"));
    end.Seconds(0.2f);
    EXPECT_TRUE(Fired(*camera, "LevelComplete"));
    end.Seconds(0.8f);
    EXPECT_EQ(end.Shown(), nullptr);
    end.Seconds(0.2f);
    EXPECT_NE(end.Dialog<LevelCompletedContentStrategy>(), nullptr);
}

// The camera's Death trigger is expected at once, while the dialog is looked for at 1.9 and 2.1 s.
TEST(LevelEndTest, TheDefeatDialogComesTwoSecondsAfterTheDeath) {
    LevelEnd end;
    ASSERT_TRUE(end.Open());
    engine::Animator* camera = end.CameraAnimator();
    ASSERT_NE(camera, nullptr);
    end.Bus().TriggerEvent(EventType::PlayerDeath);
    EXPECT_TRUE(Fired(*camera, "Death"));
    end.Seconds(1.9f);
    EXPECT_EQ(end.Shown(), nullptr);
    end.Seconds(0.2f);
    EXPECT_NE(end.Dialog<LevelFailedContentStrategy>(), nullptr);
}

TEST(LevelEndTest, OnlyThePlayersWieldingMovesTheCamera) {
    LevelEnd end;
    ASSERT_TRUE(end.Open());
    engine::Animator* camera = end.CameraAnimator();
    ASSERT_NE(camera, nullptr);
    auto configs = end.Service<core::IPrefabConfigurationProvider>();
    // Bare objects replace the level's own characters. Besides the name, the layer set on the next
    // line is what sets the player apart from the enemy.
    engine::GameObject& player = end.run.test.world.CreateGameObject("Player");
    player.SetLayer(static_cast<int>(core::Layers::Player));
    engine::GameObject& enemy = end.run.test.world.CreateGameObject("Enemy");
    auto items = end.Service<core::IInventoryItemFactory>();
    const auto wield = [&](engine::GameObject& who, const char* weapon) {
        // Clears a trigger left from earlier, such as the level's start, so that the check
        // afterwards sees what this wielding caused.
        Fired(*camera, "Movement");
        end.Bus().TriggerEvent(EventType::InventoryItemWielded,
                               std::make_shared<const core::InventoryItemEventPayload>(
                                   nullptr, items->Create(weapon, nullptr, {}), &who,
                                   configs->GetConfigFor(std::string_view(weapon))));
    };
    struct Case {
        engine::GameObject* who;
        const char* weapon;
        bool closeCombat;
        bool movement;
    };
    // The order matters, as CloseCombat is not reset between the cases. The enemy's sword must
    // leave it false, the player's sword turns it on, and the rifle must turn it off again and
    // start the movement.
    const std::vector<Case> cases = {
        {&enemy, "Sword.weapon", false, false},
        {&player, "Sword.weapon", true, false},
        {&player, "Rifle.weapon", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.weapon);
        wield(*c.who, c.weapon);
        EXPECT_EQ(camera->GetBool("CloseCombat"), c.closeCombat);
        EXPECT_EQ(Fired(*camera, "Movement"), c.movement);
    }
}

// Opens the level twice, so that anything the first run left listening on the shared bus would
// raise a second dialog for the one completion.
TEST(LevelEndTest, ASecondLevelPlayedRaisesOneVictoryDialog) {
    LevelEnd end;
    ASSERT_TRUE(end.Open());
    ASSERT_TRUE(end.Open());
    int victories = 0;
    end.Bus().StartListening(
        EventType::ShowOverlayDialog,
        core::EventListener::FromClosure([&](const core::EventPayloadPtr& payload) {
            // Counts just the payloads of a completed level, since other dialogs are announced by
            // the same event. A match adds 1, any other payload 0.
            victories += dynamic_cast<const core::LevelCompletePayload*>(payload.get()) != nullptr;
        }));
    end.CompleteObjective();
    end.Seconds(6.0f);
    EXPECT_EQ(victories, 1);
}

}  // namespace
}  // namespace tarnwell::level
