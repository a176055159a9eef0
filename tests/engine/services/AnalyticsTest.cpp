// The desktop's analytics: the dependency check answers later with the steered outcome, events
// reach nothing (a test may watch what would have been sent), and the log says so once.

#include "engine/log/Log.h"
#include "engine/services/Analytics.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace engine {
namespace {

TEST(AnalyticsTest, TheDependencyCheckAnswersOnALaterDeliveryWithTheSteeredOutcome) {
    for (DependencyStatus status : {DependencyStatus::Available, DependencyStatus::Unavailable}) {
        Analytics analytics;
        analytics.SetDependencyStatus(status);
        std::optional<DependencyStatus> answer;
        analytics.CheckAndFixDependenciesAsync([&](DependencyStatus s) { answer = s; });
        // The answer must not come from inside the request; the caller gets it when pending
        // answers are delivered.
        EXPECT_FALSE(answer.has_value());
        analytics.DeliverPending();
        EXPECT_EQ(answer, status);
    }
    // Nothing is steered here, so this checks the default outcome, which is Unavailable.
    Analytics desktop;
    std::optional<DependencyStatus> answer;
    desktop.CheckAndFixDependenciesAsync([&](DependencyStatus s) { answer = s; });
    desktop.DeliverPending();
    EXPECT_EQ(answer, DependencyStatus::Unavailable);
}

TEST(AnalyticsTest, EventsOnlyGoOutWhileCollectionIsOnAndTheLogSaysOnceThatNothingIsRecorded) {
    LogCapture capture;
    Analytics analytics;
    std::vector<AnalyticsEvent> sent;
    analytics.SetObserver([&](const AnalyticsEvent& e) { sent.push_back(e); });

    // Collection is off until it is switched on, so this event never reaches the observer and is
    // not held back for later either.
    analytics.LogEvent("BEFORE", {});
    analytics.SetAnalyticsCollectionEnabled(true);
    EXPECT_TRUE(analytics.CollectionEnabled());
    analytics.LogEvent("SCENE_LOADED", {{"SCENE_NAME", "Intro"}, {"SCENE_ORIENTATION", "Landscape"}});
    analytics.LogEvent("AGAIN", {});

    // Stops the test here if the count is wrong, since the lines below index into the vector.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].name, "SCENE_LOADED");
    EXPECT_EQ(sent[0].parameters,
              (std::vector<AnalyticsParameter>{{"SCENE_NAME", "Intro"}, {"SCENE_ORIENTATION", "Landscape"}}));
    // Two events went out while collection was on, but the notice appears a single time.
    EXPECT_EQ(capture.Count("Analytics: no analytics service on this device; events are not recorded"), 1u);
}

TEST(AnalyticsTest, AFailingCompletionIsLoggedAndTheNextOneStillRuns) {
    LogCapture capture;
    Analytics analytics;
    bool second = false;
    // Queued first on purpose: if its exception escaped the delivery, the second completion would
    // never run and the flag would stay false.
    analytics.CheckAndFixDependenciesAsync([](DependencyStatus) { throw std::runtime_error("boom"); });
    analytics.CheckAndFixDependenciesAsync([&](DependencyStatus) { second = true; });
    analytics.DeliverPending();
    EXPECT_TRUE(second);
    EXPECT_TRUE(capture.ContainsPart("boom"));
}

}  // namespace
}  // namespace engine
