// The advertising facade over the real adapters, each adapter over a scripted client: what a
// caller hears for every sequence of notices, the navigation interstitials, the banner, the
// switches and failover.

#include "core/config/PrefabConfigurationProvider.h"
#include "core/events/EventManager.h"
#include "core/scene/NavigationEventParameter.h"
#include "core/scene/SceneContext.h"
#include "core/scene/SceneContextManager.h"
#include "core/settings/GameSettings.h"
#include "engine/time/Clock.h"
#include "progress/AdsControllerFacade.h"
#include "progress/EngineAdsController.h"
#include "progress/MobileAdsController.h"
#include "tests/support/ScriptedAds.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarnwell::progress {
namespace {

using engine::AdShowResult;
using tarnwell_testing::ScriptedAdService;
using tarnwell_testing::ScriptedMobileAds;
using tarnwell_testing::TestConfig;

/// Counts what a caller hears.
struct Caller final : core::ICallback {
    // Success is counted and not just flagged, so that an answer given twice is noticed.
    void Handle() override { ++handled; }
    int handled = 0;
    int failed = 0;
    std::vector<core::AdType> failures;
    // The handler holds a bare pointer to this object, so the Caller has to outlive whatever keeps
    // the handler. The weak pointer to the callback is ignored; the count and the kind of ad are
    // enough here.
    core::AdFailureHandler Failure() {
        return [this](const std::weak_ptr<core::ICallback>&, core::AdType type) {
            ++failed;
            failures.push_back(type);
        };
    }
};

core::GameSettings CatalogueLike() {
    // Each unit id is different, so a mix-up between the kinds of ad shows in the checks.
    core::GameSettings settings;
    settings.GameId = "game-1";
    settings.NavigationAdFrequency = 20;
    settings.GoogleInterstatialId = "unit-interstitial";
    settings.GoogleRewardedId = "unit-rewarded";
    settings.GoogleBannerId = "unit-banner";
    return settings;
}

class Ads : public ::testing::Test {
protected:
    // The clock, the bus and the two scripted clients are declared before the adapters and the
    // facade that use them, and so are destroyed after them.
    engine::Clock clock;
    std::shared_ptr<core::IEventManager> bus = std::make_shared<core::EventManager>(clock);
    std::shared_ptr<core::SceneContextManager> scenes = std::make_shared<core::SceneContextManager>();
    ScriptedAdService service;
    ScriptedMobileAds mobile;
    std::shared_ptr<core::PrefabConfigurationProvider> configs;
    std::shared_ptr<EngineAdsController> primary;
    std::shared_ptr<AdsControllerFacade> facade;
    // The ranges the facade asked a random number from, in order. An empty list means that it
    // decided without chance.
    std::vector<std::pair<int, int>> draws;
    int nextDraw = 1;

    // Some tests pass 9.5 or 11 seconds in a single frame; the high limit keeps the clock from
    // cutting such a frame short.
    void SetUp() override { clock.SetMaximumDeltaTime(100); }
    void Configure(const core::GameSettings& settings) {
        auto game = std::make_shared<TestConfig>("Game");
        game->Set(core::Config::GameSettings, settings);
        configs = std::make_shared<core::PrefabConfigurationProvider>(tarnwell_testing::Configurations{game});
    }
    // Replaces the whole context, so the scene name is the one thing a test sets.
    void InScene(const std::string& name) {
        auto context = std::make_shared<core::SceneContext>();
        context->SetCurrentScene(name);
        scenes->SetContext(context);
    }
    /// The facade of a scene over the engine adapter (and a secondary when given), started.
    void Start(const std::string& scene = "MainMenu",
               std::shared_ptr<core::IAdsController> secondary = nullptr,
               core::GameSettings settings = CatalogueLike()) {
        // Settings and scene come first because the adapter and the facade work from them.
        // Initialize already acts on the scene: in MainMenu it hides the banner at once. Calling
        // Start again replaces the facade and the adapter but keeps the bus, the clock and the
        // scripted service.
        Configure(settings);
        InScene(scene);
        primary = std::make_shared<EngineAdsController>(configs, service);
        facade = std::make_shared<AdsControllerFacade>(primary, bus, configs, scenes, clock,
                                                       std::move(secondary), [this](int from, int to) {
                                                           // Stands where chance would be: it notes the range
                                                           // asked for and returns nextDraw, so a test decides
                                                           // the outcome.
                                                           draws.emplace_back(from, to);
                                                           return nextDraw;
                                                       });
        facade->Initialize();
    }
    // The scene being left is set before the event goes out, because the event itself carries just
    // the target and the facade looks up the current scene.
    void Navigate(const std::string& from, const std::string& to) {
        InScene(from);
        auto navigation = std::make_shared<core::NavigationEventParameter>();
        navigation->Scene = to;
        bus->TriggerEvent(core::EventType::Navigate, navigation);
    }
};

TEST_F(Ads, TheEngineAdapterStartsThePlacementsWithTheSettingsGameIdAndTestModeOff) {
    Start();
    EXPECT_EQ(service.gameId, "game-1");
    EXPECT_FALSE(service.testMode);
    EXPECT_TRUE(service.loadPerPlacement);
    // Both placements are loaded at the start, before any request.
    EXPECT_EQ(service.loads, (std::vector<std::string>{"video", "rewardedVideo"}));
}

TEST_F(Ads, EveryNoticeSequenceOfARewardedVideoAnswersTheCallerOnce) {
    struct Case {
        const char* name;
        bool ready;
        std::vector<std::function<void(ScriptedAdService&)>> notices;
        int handled;
        int failed;
    };
    using S = ScriptedAdService&;
    // The first answer is final. An error followed by Finished stays a failure, and Finished
    // followed by an error stays a success. A rewarded video that is skipped counts as failed,
    // since it was not watched to the end. A ready notice answers nothing.
    const std::vector<Case> cases = {
        {"watched to the end", true, {[](S s) { s.Finish("rewardedVideo", AdShowResult::Finished); }}, 1, 0},
        {"finished twice",
         true,
         {[](S s) { s.Finish("rewardedVideo", AdShowResult::Finished); },
          [](S s) { s.Finish("rewardedVideo", AdShowResult::Finished); }},
         1,
         0},
        {"skipped", true, {[](S s) { s.Finish("rewardedVideo", AdShowResult::Skipped); }}, 0, 1},
        {"failed to show", true, {[](S s) { s.Finish("rewardedVideo", AdShowResult::Failed); }}, 0, 1},
        {"an error, then finished",
         true,
         {[](S s) { s.Error("network"); }, [](S s) { s.Finish("rewardedVideo", AdShowResult::Finished); }},
         0,
         1},
        {"finished, then an error",
         true,
         {[](S s) { s.Finish("rewardedVideo", AdShowResult::Finished); }, [](S s) { s.Error("late"); }},
         1,
         0},
        {"ready notice only", true, {[](S s) { s.Ready("rewardedVideo"); }}, 0, 0},
        {"not ready", false, {}, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Assigning a fresh value empties the records of the last case while the object stays in
        // place. It comes before Start, whose Initialize already writes to it.
        service = ScriptedAdService();
        Start();
        service.ready["rewardedVideo"] = c.ready;
        auto caller = std::make_shared<Caller>();
        facade->PlayRewardedVideoAd(caller, caller->Failure());
        // A shown video is answered by a later notice. Calling back from within the request would
        // reach a caller that has not finished making it.
        EXPECT_EQ(caller->handled, 0) << "never inside the request";
        for (const auto& notice : c.notices) {
            notice(service);
            // Delivering after each notice lets the first be dealt with completely before the
            // second arrives, which is the order the double-answer cases need.
            service.Deliver();
        }
        EXPECT_EQ(caller->handled, c.handled);
        EXPECT_EQ(caller->failed, c.failed);
        // Without a ready video nothing is shown, and the failure comes with no notice at all.
        EXPECT_EQ(service.shown.size(), c.ready ? 1u : 0u);
    }
}

TEST_F(Ads, AWatchedVideoStopsListeningAndLoadsBothPlacementsAgain) {
    Start();
    service.ready["rewardedVideo"] = true;
    auto caller = std::make_shared<Caller>();
    facade->PlayRewardedVideoAd(caller, caller->Failure());
    // The adapter listens while a video is running. If it stayed on the list afterwards, a later
    // notice could reach a request already answered.
    EXPECT_EQ(service.listeners.size(), 1u);
    // Drops the two loads made by Start, so the list below holds just those that follow the
    // finished video.
    service.loads.clear();
    service.Finish("rewardedVideo", AdShowResult::Finished);
    service.Deliver();
    EXPECT_TRUE(service.listeners.empty());
    EXPECT_EQ(service.loads, (std::vector<std::string>{"video", "rewardedVideo"}));
}

TEST_F(Ads, ASkippedInterstitialStillEndsWellAndACallerGoneHearsNothing) {
    Start("Store");
    service.ready["video"] = true;
    auto caller = std::make_shared<Caller>();
    facade->PlayVideoAd(caller, caller->Failure());
    // Skipping ends an interstitial well, unlike a rewarded video, because nothing was promised
    // for watching it.
    service.Finish("video", AdShowResult::Skipped);
    service.Deliver();
    EXPECT_EQ(caller->handled, 1);

    auto gone = std::make_shared<Caller>();
    // No failure handler is given, and the caller is released before the notice arrives. The
    // delivery has to get by without either.
    facade->PlayVideoAd(gone, nullptr);
    std::weak_ptr<Caller> watch = gone;
    gone.reset();
    service.Finish("video", AdShowResult::Finished);
    service.Deliver();
    // Neither the facade nor the adapter still owns the caller once the notice is through.
    EXPECT_TRUE(watch.expired());
}

TEST_F(Ads, WithAdsOffTheCallerIsAnsweredAtOnceAndNoAdapterIsAsked) {
    Start();
    service.ready["rewardedVideo"] = true;
    facade->DissableAds();
    auto caller = std::make_shared<Caller>();
    // Start has already loaded placements, so the counts are compared with these values and not
    // with zero.
    const auto shownBefore = service.shown.size();
    const auto loadsBefore = service.loads.size();
    facade->PlayRewardedVideoAd(caller, caller->Failure());
    // The success comes inside the request, without a delivery. A caller has to be ready for that
    // when ads are off.
    EXPECT_EQ(caller->handled, 1);
    EXPECT_EQ(service.shown.size(), shownBefore);
    EXPECT_EQ(service.loads.size(), loadsBefore);

    // Nor do navigation interstitials reach the adapter.
    service.ready["video"] = true;
    Navigate("MainMenu", "Multiplayer");
    EXPECT_EQ(service.shown.size(), shownBefore);
}

TEST_F(Ads, NavigationInterstitialsFollowTheTargetTheSceneLeftAndTheFrequency) {
    struct Case {
        const char* from;
        const char* to;
        int frequency;
        int draw;
        bool asked;
        std::vector<std::pair<int, int>> draws;
    };
    // From MainMenu, Store and Statistics depend on a draw from 1 to the frequency, and 1 wins:
    // with 20, a draw of 1 shows the video and 2 does not. A frequency of 0 or 1 shows it without
    // a draw. Multiplayer also needs no draw, from MainMenu or Level. The other pairs show nothing
    // and draw nothing.
    const std::vector<Case> cases = {
        {"MainMenu", "Store", 20, 1, true, {{1, 20}}},    {"MainMenu", "Store", 20, 2, false, {{1, 20}}},
        {"MainMenu", "Zones", 20, 1, false, {}},          {"Store", "Level", 20, 1, false, {}},
        {"Store", "MainMenu", 20, 1, false, {}},          {"Level", "Store", 20, 1, false, {}},
        {"Level", "Multiplayer", 20, 7, true, {}},        {"MainMenu", "Multiplayer", 20, 7, true, {}},
        {"MainMenu", "Statistics", 0, 5, true, {}},       {"MainMenu", "Statistics", 1, 5, true, {}},
        {"MainMenu", "Statistics", 2, 1, true, {{1, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to + " every " + std::to_string(c.frequency));
        service = ScriptedAdService();
        draws.clear();
        auto settings = CatalogueLike();
        settings.NavigationAdFrequency = c.frequency;
        Start("MainMenu", nullptr, settings);
        // Set after Start and before the event, so a case without a video is the facade's decision
        // and not a lack of one.
        service.ready["video"] = true;
        nextDraw = c.draw;
        Navigate(c.from, c.to);
        EXPECT_EQ(service.shown, c.asked ? std::vector<std::string>{"video"} : std::vector<std::string>{});
        // The cases share one bus. A single draw per navigation also means that the facade of the
        // case before no longer answers the event.
        EXPECT_EQ(draws, c.draws);
    }
}

TEST_F(Ads, TheBannerWaitsTenSecondsInScenesThatHaveOneAndIsHiddenInTheOthers) {
    auto settings = CatalogueLike();
    settings.EnableBannerAds = true;
    settings.DefaultBannerPosition = core::BannerPosition::TopCenter;
    // The banner is ready from the start, so what holds it back below is the waiting time alone.
    service.ready["banner"] = true;
    Start("Store", nullptr, settings);
    // 9.5 seconds are still short of ten; the next frame of 0.6 brings the sum to 10.1 and the
    // banner appears.
    clock.BeginFrame(9.5f);
    facade->Tick();
    EXPECT_TRUE(service.bannersShown.empty());
    clock.BeginFrame(0.6f);
    facade->Tick();
    EXPECT_EQ(service.bannersShown, (std::vector<std::string>{"banner"}));
    EXPECT_EQ(service.bannerPosition, engine::AdBannerPosition::TopCenter);

    service = ScriptedAdService();
    service.ready["banner"] = true;
    Start("MainMenu", nullptr, settings);
    // MainMenu has no banner. It is hidden during Start, and waiting 11 seconds does not bring it
    // up.
    EXPECT_EQ(service.bannersHidden, 1);
    clock.BeginFrame(11.0f);
    facade->Tick();
    EXPECT_TRUE(service.bannersShown.empty());
}

TEST_F(Ads, TheDesktopServiceHasNothingReadySoNoVideoIsOfferedAndARequestFails) {
    // Declared before the adapter, which is built over it and must not outlive it.
    engine::LocalAdService local;
    Configure(CatalogueLike());
    InScene("Level");
    auto adapter = std::make_shared<EngineAdsController>(configs, local);
    AdsControllerFacade desktop(adapter, bus, configs, scenes, clock);
    desktop.Initialize();
    EXPECT_FALSE(desktop.RewardedReady());
    EXPECT_FALSE(desktop.InterstitialReady());
    auto caller = std::make_shared<Caller>();
    // Nothing is ready, so the failure arrives within this call, with the kind of ad that was
    // asked for.
    desktop.PlayRewardedVideoAd(caller, caller->Failure());
    EXPECT_EQ(caller->handled, 0);
    EXPECT_EQ(caller->failures, (std::vector<core::AdType>{core::AdType::Rewarded}));
}

// ----- the mobile adapter ------------------------------------------------------------------------

class MobileAds : public Ads {
protected:
    int displayed = 0;
    int closed = 0;
    std::shared_ptr<MobileAdsController> adapter;

    void SetUp() override {
        // The base set-up comes first, since it prepares the clock the bus was built on.
        Ads::SetUp();
        // Both counters are attached before the adapter exists, so they miss none of its events.
        bus->StartListening(
            core::EventType::DisplayedAudioContent,
            core::EventListener::FromClosure([this](const core::EventPayloadPtr&) { ++displayed; }));
        bus->StartListening(
            core::EventType::ClosedAudioContent,
            core::EventListener::FromClosure([this](const core::EventPayloadPtr&) { ++closed; }));
        auto settings = CatalogueLike();
        settings.TestDeviceIds = {"device-7"};
        settings.DefaultBannerPosition = core::BannerPosition::TopCenter;
        Configure(settings);
        // Built but not initialised: each test passes its own failure handler to Initialize, or
        // leaves that to the facade.
        adapter = std::make_shared<MobileAdsController>(configs, bus, mobile);
    }
};

TEST_F(MobileAds, StartsWithTheSettingsUnitsTestDevicesAndOneObjectOfEachKindLoading) {
    // A null failure handler is accepted as long as nothing fails.
    adapter->Initialize(nullptr);
    EXPECT_EQ(mobile.testDevices, (std::vector<std::string>{"device-7"}));
    EXPECT_EQ(mobile.Last("interstitial")->unitId, "unit-interstitial");
    EXPECT_EQ(mobile.Last("rewarded")->unitId, "unit-rewarded");
    // The mobile client has its own set of banner places; TopCenter from the settings becomes Top.
    EXPECT_EQ(adapter->BannerPlace(), engine::MobileBannerPlace::Top);
}

TEST_F(MobileAds, ARewardedVideoNotLoadedYetFailsAsRewardedWithTheMusicResumedTwice) {
    auto caller = std::make_shared<Caller>();
    adapter->Initialize(caller->Failure());
    adapter->PlayRewardedVideoAd(caller, caller->Failure());
    // The closing event goes out twice though no video was displayed, so a listener must not count
    // on closing events being paired with displaying ones.
    EXPECT_EQ(closed, 2);
    EXPECT_EQ(displayed, 0);
    EXPECT_EQ(caller->failures, (std::vector<core::AdType>{core::AdType::Rewarded}));
    EXPECT_EQ(caller->handled, 0);
}

TEST_F(MobileAds, AWatchedRewardedVideoPaysOnceAndLoadsTheNextOne) {
    auto caller = std::make_shared<Caller>();
    adapter->Initialize(caller->Failure());
    mobile.Last("rewarded")->loaded = true;
    adapter->PlayRewardedVideoAd(caller, caller->Failure());
    // Taken before the notices, because closing the video creates a new object and Last would then
    // return that one.
    auto* shown = mobile.Last("rewarded");
    EXPECT_EQ(shown->shows, 1);
    // The reward and the closing are separate notices. Together they may pay the caller just once.
    shown->notices.rewardEarned();
    shown->notices.closed();
    EXPECT_EQ(displayed, 1);
    EXPECT_EQ(closed, 2);
    EXPECT_EQ(caller->handled, 1);
    // The first object was created by Initialize, the second by the end of this video. An object
    // is shown once and then replaced.
    EXPECT_EQ(mobile.Count("rewarded"), 2) << "a new rewarded video loading";
    EXPECT_NE(mobile.Last("rewarded"), shown);
}

TEST_F(MobileAds, AFailedInterstitialIsReplacedByANewOneLoading) {
    auto caller = std::make_shared<Caller>();
    adapter->Initialize(caller->Failure());
    auto* first = mobile.Last("interstitial");
    // No request is running here, so the failure goes to the handler given to Initialize, with the
    // kind None.
    first->notices.failedToLoad();
    // The scripted object can still be read after its destruction, which is what makes this check
    // possible.
    EXPECT_TRUE(first->destroyed);
    EXPECT_EQ(caller->failures, (std::vector<core::AdType>{core::AdType::None}));
    ASSERT_EQ(mobile.Count("interstitial"), 2);
    // Readiness follows the replacement, not the failed object.
    mobile.Last("interstitial")->loaded = true;
    EXPECT_TRUE(adapter->InterstitialReady());
}

TEST_F(MobileAds, TheFacadeFailsOverToTheSecondaryAndRepeatsTheRewardedRequestThere) {
    auto caller = std::make_shared<Caller>();
    // The adapter was not initialised before this. The facade's Initialize has to start the
    // secondary too, or there would be no rewarded object to mark as loaded.
    Start("MainMenu", adapter);
    mobile.Last("rewarded")->loaded = true;
    facade->PlayRewardedVideoAd(caller, caller->Failure());  // the primary has nothing ready
    EXPECT_TRUE(facade->UsingSecondary());
    // The primary's failure is held back from the caller, who hears just the outcome on the
    // secondary.
    EXPECT_EQ(caller->failed, 0) << "repeated on the secondary instead";
    mobile.Last("rewarded")->notices.rewardEarned();
    EXPECT_EQ(caller->handled, 1);

    // A failure of the secondary goes back to the primary and ends the request.
    auto second = std::make_shared<Caller>();
    // Closing replaces the watched video with one that has not loaded, so the next request fails
    // on the secondary, which is still the adapter in use.
    mobile.Last("rewarded")->notices.closed();
    facade->PlayRewardedVideoAd(second, second->Failure());
    // The switch back does not repeat the request on the primary. Otherwise two adapters with
    // nothing ready would pass it to and fro without end.
    EXPECT_FALSE(facade->UsingSecondary());
    EXPECT_EQ(second->failures, (std::vector<core::AdType>{core::AdType::Rewarded}));
}

}  // namespace
}  // namespace tarnwell::progress
