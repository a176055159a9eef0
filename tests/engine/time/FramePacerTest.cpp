#include "engine/time/FramePacer.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using engine::FramePacer;
using Clock = FramePacer::Clock;

// Frames that cost nothing, as on a static screen whose present returns at once.
double SecondsFor(FramePacer& pacer, int frames, bool presented) {
    const auto start = Clock::now();
    for (int i = 0; i < frames; ++i) pacer.EndFrame(presented);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

TEST(FramePacerTest, WithoutVerticalSyncFramesKeepToTheTargetRate) {
    FramePacer pacer(100.0, /*swapWaits=*/false);
    EXPECT_TRUE(pacer.Paces(true));
    EXPECT_GE(SecondsFor(pacer, 20, true), 0.19);
}

TEST(FramePacerTest, AFrameThatPresentsNothingIsPacedEvenWithVerticalSync) {
    FramePacer pacer(100.0, /*swapWaits=*/true);
    EXPECT_FALSE(pacer.Paces(true));
    EXPECT_TRUE(pacer.Paces(false));
    EXPECT_GE(SecondsFor(pacer, 20, false), 0.19);
    EXPECT_TRUE(pacer.SwapWaits());
}

// A driver that grants the swap interval and does not wait (a virtual X display) is found out,
// and from then on its frames are paced. A slow target, so that a busy machine cannot make an
// instant frame look like a waiting one.
TEST(FramePacerTest, PresentsThatDoNotWaitAreFoundOutAndPaced) {
    FramePacer pacer(10.0, /*swapWaits=*/true);
    EXPECT_LT(SecondsFor(pacer, FramePacer::kQuickPresentsToDistrust - 1, true), 0.5);
    EXPECT_TRUE(pacer.SwapWaits());
    pacer.EndFrame(true);
    EXPECT_FALSE(pacer.SwapWaits());
    EXPECT_TRUE(pacer.Paces(true));
    EXPECT_GE(SecondsFor(pacer, 3, true), 0.29);
}

// Presents that wait for the display are left alone however long the run.
TEST(FramePacerTest, PresentsThatWaitAreTrusted) {
    FramePacer pacer(200.0, /*swapWaits=*/true);
    for (int i = 0; i < 2 * FramePacer::kQuickPresentsToDistrust; ++i) {
        const auto due = Clock::now() + pacer.Interval();
        while (Clock::now() < due) {
        }
        pacer.EndFrame(true);
    }
    EXPECT_TRUE(pacer.SwapWaits());
}

}  // namespace
