// The desktop's game services: a local account that signs the machine's user in, answering on a
// later frame, and that reports what needs the online service as not available.

#include "engine/log/Log.h"
#include "engine/services/GameServices.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

TEST(GameServicesTest, SigningInAnswersOnALaterDeliveryAndNeedsAnActivatedClient) {
    // One row per way a sign-in can end. The message is what the callback receives, and it is
    // empty on success.
    struct Case {
        const char* name;
        bool activate;
        bool refuse;
        bool signedIn;
        const char* message;
    };
    const Case cases[] = {
        {"activated", true, false, true, ""},
        {"not activated", false, false, false, "The game services are not activated"},
        {"refused by a test", true, true, false, "The local account refused the sign-in"},
    };
    for (const Case& c : cases) {
        GameServices services;
        // Set before the request is made, so that the refusal is in place when the answer is
        // worked out.
        services.Settings().signInSucceeds = !c.refuse;
        if (c.activate)
            services.Activate();
        // An optional keeps "not answered yet" apart from "answered with false", which two of the
        // rows expect.
        std::optional<bool> result;
        std::string message;
        services.LocalUser()->Authenticate([&](bool ok, const std::string& why) {
            result = ok;
            message = why;
        });
        EXPECT_FALSE(result.has_value()) << c.name << ": answered inside the call";
        services.DeliverPending();
        // Must hold before the result is dereferenced in the next line.
        ASSERT_TRUE(result.has_value()) << c.name;
        EXPECT_EQ(*result, c.signedIn) << c.name;
        EXPECT_EQ(message, c.message) << c.name;
        EXPECT_EQ(services.LocalUser()->Authenticated(), c.signedIn) << c.name;
        EXPECT_EQ(services.LocalUser()->State(), c.signedIn ? UserState::Online : UserState::Offline)
            << c.name;
        // A request counts even when it is refused or the client was never activated.
        EXPECT_EQ(services.SignInRequests(), 1) << c.name;
    }
}

TEST(GameServicesTest, TheLocalUserIsTheMachinesUserUnlessATestNamesOne) {
    GameServices machine;
    const std::shared_ptr<ILocalUser> user = machine.LocalUser();
    EXPECT_EQ(user, machine.LocalUser());  // one user for the run
    EXPECT_FALSE(user->UserName().empty());
    // The numeric user id of the process, as text, serves as the account's id.
    EXPECT_EQ(user->Id(), std::to_string(::getuid()));
    EXPECT_FALSE(user->IsFriend());
    EXPECT_FALSE(user->Underage());
    EXPECT_EQ(user->Image(), nullptr);

    // Given settings replace the name and id otherwise taken from the machine.
    GameServices named({true, "Ada", "player-7"});
    EXPECT_EQ(named.LocalUser()->UserName(), "Ada");
    EXPECT_EQ(named.LocalUser()->Id(), "player-7");
}

TEST(GameServicesTest, WhatNeedsTheOnlineServiceReportsNotAvailable) {
    LogCapture capture;
    GameServices services;
    services.Activate();
    std::optional<std::vector<AchievementState>> achievements;
    std::optional<bool> reported;
    std::optional<bool> friends;
    services.LoadAchievements([&](std::vector<AchievementState> list) { achievements = std::move(list); });
    services.ReportProgress("rank-1", 100.0, [&](bool ok) { reported = ok; });
    services.LocalUser()->LoadFriends([&](bool ok) { friends = ok; });
    // Each optional tests whether an answer came, not what it says.
    EXPECT_FALSE(achievements || reported || friends);  // answers come later, as on a device
    services.DeliverPending();
    // Guards the dereferences below; a missing answer ends the test instead of reading an empty
    // optional.
    ASSERT_TRUE(achievements && reported && friends);
    // Having no service is reported as an empty list, so a caller still gets its callback and can
    // go on.
    EXPECT_TRUE(achievements->empty());
    EXPECT_FALSE(*reported);
    EXPECT_FALSE(*friends);
    EXPECT_TRUE(services.LocalUser()->Friends().empty());
    EXPECT_TRUE(capture.ContainsPart("not available"));
}

TEST(GameServicesTest, AnAnswerQueuedWhileAnswersAreDeliveredWaitsForTheNextDelivery) {
    GameServices services;
    services.Activate();
    std::vector<std::string> order;
    // The outer callback makes a second request while the first delivery is still running. If that
    // were answered in the same pass, a callback that always asks again would keep the delivery
    // from ending.
    services.LocalUser()->Authenticate([&](bool) {
        order.push_back("first");
        services.LocalUser()->Authenticate([&](bool) { order.push_back("second"); });
    });
    services.DeliverPending();
    // The second answer is queued but not given yet.
    EXPECT_EQ(order, std::vector<std::string>{"first"});
    services.DeliverPending();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
}

TEST(GameServicesTest, AUserKeptLongerThanTheServicesIsNeverAnswered) {
    std::shared_ptr<ILocalUser> user;
    bool answered = false;
    {
        // The inner scope ends the services while one request is still waiting and the user is
        // kept alive by the shared pointer outside.
        GameServices services;
        services.Activate();
        user = services.LocalUser();
        user->Authenticate([&](bool) { answered = true; });
    }
    // Asking after the services are gone has to be harmless: the call returns and its callback is
    // dropped, like the one that was pending.
    user->Authenticate([&](bool) { answered = true; });
    EXPECT_FALSE(answered);
    EXPECT_FALSE(user->Authenticated());
}

}  // namespace
}  // namespace engine
