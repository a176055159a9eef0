#include "engine/log/Log.h"
#include "engine/time/TaskScheduler.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::Clock;
using engine::Task;
using engine::TaskPhase;
using engine::TaskScheduler;

// Drives the clock and scheduler like the frame loop does, without a world.
struct Loop {
    Clock clock;
    TaskScheduler tasks{clock};
    void Frame(float dt = 0.1f, int fixedSteps = 0) {
        clock.BeginFrame(dt);
        for (int i = 0; i < fixedSteps; ++i) {
            clock.BeginFixedStep();
            tasks.RunPhase(TaskPhase::FixedStep);
            clock.EndFixedStep();
        }
        tasks.RunPhase(TaskPhase::Frame);
        tasks.RunPhase(TaskPhase::EndOfFrame);
    }
};

Task CountFrames(std::vector<std::uint64_t>& seen, const Clock& clock, int n) {
    for (int i = 0; i < n; ++i) {
        seen.push_back(clock.FrameCount());
        co_await engine::NextFrame();
    }
    seen.push_back(clock.FrameCount());
}

TEST(TaskSchedulerTest, FirstStepRunsAtOnceThenOneStepPerFrame) {
    Loop loop;
    std::vector<std::uint64_t> seen;
    loop.tasks.Start(CountFrames(seen, loop.clock, 3));
    EXPECT_EQ(seen, (std::vector<std::uint64_t>{0}));
    for (int i = 0; i < 5; ++i) loop.Frame();
    EXPECT_EQ(seen, (std::vector<std::uint64_t>{0, 1, 2, 3}));
    EXPECT_EQ(loop.tasks.Count(), 0u);
}

Task WaitThenMark(float seconds, double& when, const Clock& clock) {
    co_await engine::WaitSeconds(seconds);
    when = clock.Time();
}

TEST(TaskSchedulerTest, SecondsAreGameTimeAndFollowTimeScale) {
    struct Case {
        float scale;
        float wait;
        int framesExpected;  // frames of 0.1 s real time until it resumes
    };
    for (const Case c :
         {Case{1.0f, 0.5f, 5}, Case{0.5f, 0.5f, 10}, Case{2.0f, 1.0f, 5}, Case{1.0f, 0.0f, 1}}) {
        Loop loop;
        loop.clock.SetTimeScale(c.scale);
        double when = -1;
        loop.tasks.Start(WaitThenMark(c.wait, when, loop.clock));
        int frames = 0;
        while (when < 0 && frames < 100) {
            loop.Frame(0.1f);
            ++frames;
        }
        EXPECT_EQ(frames, c.framesExpected) << "scale " << c.scale << " wait " << c.wait;
        EXPECT_GE(when + 1e-6, c.wait);
    }
}

Task Phases(std::vector<std::string>& log) {
    co_await engine::EndOfFrame();
    log.emplace_back("end");
    co_await engine::NextFixedStep();
    log.emplace_back("fixed");
    co_await engine::NextFrame();
    log.emplace_back("frame");
}

TEST(TaskSchedulerTest, EndOfFrameAndFixedStepWaitsResumeInTheirPhase) {
    Loop loop;
    std::vector<std::string> log;
    loop.tasks.Start(Phases(log));
    loop.Frame(0.1f, 0);  // end of this frame
    EXPECT_EQ(log, (std::vector<std::string>{"end"}));
    loop.Frame(0.1f, 0);  // no fixed step happened
    EXPECT_EQ(log.size(), 1u);
    loop.Frame(0.1f, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"end", "fixed"}));
    loop.Frame(0.1f, 0);  // a next-frame wait needs a frame boundary
    EXPECT_EQ(log, (std::vector<std::string>{"end", "fixed", "frame"}));
}

Task Fails() {
    co_await engine::NextFrame();
    throw std::runtime_error("boom");
}

Task Counts(int& n) {
    for (;;) {
        ++n;
        co_await engine::NextFrame();
    }
}

TEST(TaskSchedulerTest, AFailingTaskEndsAloneAndIsLogged) {
    engine::LogCapture capture;
    engine::Log::SetEnabled(true);
    Loop loop;
    int n = 0;
    loop.tasks.Start(Fails());
    loop.tasks.Start(Counts(n));
    for (int i = 0; i < 3; ++i) loop.Frame();
    EXPECT_EQ(n, 4);
    EXPECT_EQ(loop.tasks.Count(), 1u);
    EXPECT_TRUE(capture.Contains("Task failed: boom"));
}

Task Inner(std::vector<std::string>& log, bool fail) {
    log.emplace_back("inner 1");
    co_await engine::NextFrame();
    log.emplace_back("inner 2");
    if (fail)
        throw std::runtime_error("inner failed");
}

Task Outer(std::vector<std::string>& log, bool fail) {
    log.emplace_back("outer start");
    try {
        co_await Inner(log, fail);
    } catch (const std::runtime_error& e) {
        log.emplace_back(std::string("caught ") + e.what());
    }
    log.emplace_back("outer end");
}

TEST(TaskSchedulerTest, AwaitedTaskRunsInPlaceAndPassesItsFailureUp) {
    for (bool fail : {false, true}) {
        Loop loop;
        std::vector<std::string> log;
        loop.tasks.Start(Outer(log, fail));
        EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner 1"}));
        loop.Frame();
        std::vector<std::string> expected{"outer start", "inner 1", "inner 2"};
        if (fail)
            expected.emplace_back("caught inner failed");
        expected.emplace_back("outer end");
        EXPECT_EQ(log, expected);
    }
}

TEST(TaskSchedulerTest, OwnedTaskEndsWithoutResumingWhenItsOwnerGoes) {
    Loop loop;
    int n = 0;
    auto owner = std::make_shared<int>(1);
    loop.tasks.Start(Counts(n), owner);
    loop.Frame();
    EXPECT_EQ(n, 2);
    owner.reset();
    loop.Frame();
    loop.Frame();
    EXPECT_EQ(n, 2);
    EXPECT_EQ(loop.tasks.Count(), 0u);
}

Task Loader(int& steps) {
    ++steps;
    co_await engine::WaitSeconds(2.0f);
    ++steps;
    co_await engine::EndOfFrame();
    ++steps;
}

TEST(TaskSchedulerTest, ACallerCanStepATaskAndReadItsWaits) {
    int steps = 0;
    Task task = Loader(steps);
    EXPECT_EQ(steps, 0);  // lazy until stepped
    ASSERT_TRUE(task.Step());
    EXPECT_EQ(task.CurrentWait().kind, engine::WaitRequest::Kind::Seconds);
    EXPECT_FLOAT_EQ(task.CurrentWait().seconds, 2.0f);
    ASSERT_TRUE(task.Step());
    EXPECT_EQ(task.CurrentWait().kind, engine::WaitRequest::Kind::EndOfFrame);
    EXPECT_FALSE(task.Step());
    EXPECT_EQ(steps, 3);
    EXPECT_TRUE(task.Done());
    EXPECT_FALSE(task.Step());
}

}  // namespace
