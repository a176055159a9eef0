#include "core/social/IMultiplayerGameController.h"

#include <gtest/gtest.h>

#include <vector>

namespace tarnwell::core {
namespace {

TEST(NotificationTest, AHandlerThatSubscribesMoreDuringARaiseIsSafeAndTheNewOneWaitsForTheNextRaise) {
    Notification changed;
    std::vector<int> calls;
    changed.Subscribe([&] {
        calls.push_back(1);
        // Enough to make the list grow while it is walked.
        for (int i = 0; i < 16; ++i) changed.Subscribe([&calls] { calls.push_back(2); });
    });
    changed.Raise();
    EXPECT_EQ(calls, std::vector<int>{1});
    calls.clear();
    changed.Raise();
    EXPECT_EQ(calls.size(), 17u);
    EXPECT_EQ(calls.front(), 1);
}

}  // namespace
}  // namespace tarnwell::core
