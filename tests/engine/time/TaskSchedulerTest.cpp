/*
 * Runs coroutine tasks on a TaskScheduler with a hand-driven clock and checks when they resume,
 * how they fail and when their memory is released. The Loop helper plays the frame loop: it
 * advances the clock, then runs the fixed-step, frame and end-of-frame phases in that order. Start
 * runs a task up to its first wait at once, and later phases resume it when that wait is over.
 * Small coroutines report through references to the test's locals, so these must outlive the
 * loop's use of them.
 */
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
    // Declared before the scheduler, which is constructed with a reference to it.
    Clock clock;
    TaskScheduler tasks{clock};
    // Fixed steps run before the frame phase, so a task that resumes in a fixed step and then
    // waits for the next frame meets that frame's phase only afterwards.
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

// Notes n + 1 frame numbers: one before each wait and one after the last.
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
    // Three frames would finish the task; the other two show that an ended task adds nothing more.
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
        // The wait divided by the game time of a frame: at scale 0.5 a frame is worth 0.05 s, so
        // 0.5 s takes 10. A wait of 0 still costs one frame.
        int framesExpected;  // frames of 0.1 s real time until it resumes
    };
    for (const Case c :
         {Case{1.0f, 0.5f, 5}, Case{0.5f, 0.5f, 10}, Case{2.0f, 1.0f, 5}, Case{1.0f, 0.0f, 1}}) {
        Loop loop;
        loop.clock.SetTimeScale(c.scale);
        // A negative value marks a task that has not resumed, as game time starts at 0 and never
        // gets there.
        double when = -1;
        loop.tasks.Start(WaitThenMark(c.wait, when, loop.clock));
        int frames = 0;
        // The limit turns a task that never resumes into a failed count instead of an endless
        // loop.
        while (when < 0 && frames < 100) {
            loop.Frame(0.1f);
            ++frames;
        }
        EXPECT_EQ(frames, c.framesExpected) << "scale " << c.scale << " wait " << c.wait;
        // The small allowance covers rounding in the summed frame times.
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
    // The frame and end-of-frame phases ran, but neither may satisfy a wait for a fixed step.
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

// Never ends by itself and counts before it waits, so n is 1 after Start and grows by one per
// frame until something stops the task.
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
    // Started ahead of the counter, so its exception is thrown before the counter's turn in the
    // same phase.
    loop.tasks.Start(Fails());
    loop.tasks.Start(Counts(n));
    for (int i = 0; i < 3; ++i) loop.Frame();
    // One count at the start and one for each of three frames: the other task's failure cost it
    // nothing.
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
        // An exception from the inner task comes out of this co_await and can be caught like one
        // from an ordinary call.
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
        // A single frame is enough for the rest of both tasks: the outer one goes on as soon as
        // the inner one ends, without a frame of its own.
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
    // The test held the last reference, so this works only because the scheduler does not keep the
    // owner alive.
    owner.reset();
    loop.Frame();
    loop.Frame();
    // Still 2: the task was ended without being resumed one last time.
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
    // Step is true while the task has stopped at another wait and false once it has run to its
    // end.
    ASSERT_TRUE(task.Step());
    EXPECT_EQ(task.CurrentWait().kind, engine::WaitRequest::Kind::Seconds);
    EXPECT_FLOAT_EQ(task.CurrentWait().seconds, 2.0f);
    // A caller stepping by hand decides about the wait itself; the 2 s are not enforced here.
    ASSERT_TRUE(task.Step());
    EXPECT_EQ(task.CurrentWait().kind, engine::WaitRequest::Kind::EndOfFrame);
    EXPECT_FALSE(task.Step());
    EXPECT_EQ(steps, 3);
    EXPECT_TRUE(task.Done());
    // Stepping a finished task is allowed and does nothing, as the unchanged false shows.
    EXPECT_FALSE(task.Step());
}

}  // namespace

namespace {

// The flag proves that the task got as far as its throw, so a test cannot pass because the task
// never ran.
Task FailsLater(bool& reached) {
    co_await engine::NextFrame();
    reached = true;
    throw std::runtime_error("inner broke");
}

// Relays another task's waits, as a caller that steps a loader by hand does.
Task Relay(Task inner) {
    while (inner.Step()) co_await inner.CurrentWait();
}

// The ways an awaiting task can meet another one's failure; each must end it in the same manner.
enum class Form { Direct, AsWait, Relayed, AlreadyFailed };

Task AwaitIn(Form form, std::vector<std::string>& log, bool& innerRan) {
    log.emplace_back("before");
    switch (form) {
        case Form::Direct:
            co_await FailsLater(innerRan);
            break;
        case Form::AsWait:
            co_await FailsLater(innerRan).AsWait();
            break;
        case Form::Relayed:
            // The relay steps the middle task by hand and passes its waits on, so the failure has
            // to cross two levels. The lambda takes the flag as a parameter because captures would
            // not outlive the temporary lambda.
            co_await Relay([](bool& ran) -> Task { co_await FailsLater(ran).AsWait(); }(innerRan));
            break;
        case Form::AlreadyFailed: {
            Task inner = FailsLater(innerRan);
            // The first step reaches the wait and the second one throws, to this caller. The
            // exception is swallowed so that only the later AsWait can bring the failure back.
            inner.Step();
            try {
                inner.Step();
            } catch (const std::exception&) {
            }
            co_await inner.AsWait();
            break;
        }
    }
    log.emplace_back("after");  // must not run
}

TEST(TaskSchedulerTest, AnAwaitedFailureEndsTheAwaiterInEveryFormOfWaitingAndIsLoggedOnce) {
    engine::Log::SetEnabled(true);
    for (Form form : {Form::Direct, Form::AsWait, Form::Relayed, Form::AlreadyFailed}) {
        SCOPED_TRACE(static_cast<int>(form));
        // Made anew for every form, so the count of 1 below belongs to this form alone.
        engine::LogCapture capture;
        Loop loop;
        std::vector<std::string> log;
        bool innerRan = false;
        loop.tasks.Start(AwaitIn(form, log, innerRan));
        for (int i = 0; i < 3; ++i) loop.Frame();
        EXPECT_TRUE(innerRan);
        EXPECT_EQ(log, std::vector<std::string>{"before"});
        // Once, although the failure ends the inner task as well as the one that awaits it.
        EXPECT_EQ(capture.Count("Task failed: inner broke"), 1u);
        EXPECT_EQ(loop.tasks.Count(), 0u);
    }
}

// The name is taken by value, since the coroutine needs it after the wait, when the caller's
// temporary is gone.
Task Sleep(std::vector<std::string>& log, std::string name, float seconds) {
    co_await engine::WaitSeconds(seconds);
    log.push_back(std::move(name));
}
Task NextFrameThenFlag(std::vector<std::string>& log, bool& flag) {
    co_await engine::NextFrame();
    log.emplace_back("frame");
    flag = true;
}
Task UntilFlag(std::vector<std::string>& log, const bool& flag) {
    // The lambda holds a reference to the flag itself, so each check sees its current value.
    co_await engine::WaitUntil([&flag] { return flag; });
    log.emplace_back("until");
}

TEST(TaskSchedulerTest, WithinAPhaseTasksResumeInStartOrderWhateverTheyWaitFor) {
    Loop loop;
    std::vector<std::string> log;
    bool flag = false;
    loop.tasks.Start(Sleep(log, "late sleeper", 0.25f));
    loop.tasks.Start(Sleep(log, "early sleeper", 0.05f));
    loop.tasks.Start(NextFrameThenFlag(log, flag));
    loop.tasks.Start(UntilFlag(log, flag));  // sees the flag set before it in the same phase
    loop.Frame();
    // At 0.1 s the early sleeper is due and the late one is not. The other three resume in start
    // order, although one waits for time, one for a frame and one for a condition.
    EXPECT_EQ(log, (std::vector<std::string>{"early sleeper", "frame", "until"}));
    loop.Frame(0.1f);
    // Brings the time to 0.3 s, past the late sleeper's 0.25 s.
    loop.Frame(0.1f);
    EXPECT_EQ(log.back(), "late sleeper");
}

// The parameter lives in the coroutine's frame, so the use count tells from outside whether that
// frame still exists.
Task SleepHolding(std::shared_ptr<int> held) {
    co_await engine::WaitSeconds(1000.0f);
    (void)held;
}

TEST(TaskSchedulerTest, StoppingASleeperOrItsOwnerReleasesItAtOnce) {
    Loop loop;
    auto held = std::make_shared<int>(0);
    auto owner = std::make_shared<int>(1);
    const engine::TaskId stopped = loop.tasks.Start(SleepHolding(held));
    loop.tasks.Start(SleepHolding(held), owner);
    // The test's own pointer and one in each of the two sleeping tasks.
    EXPECT_EQ(held.use_count(), 3);
    loop.tasks.Stop(stopped);
    EXPECT_FALSE(loop.tasks.IsRunning(stopped));
    // The count falls without a frame being run: a stopped sleeper does not hold its memory for
    // the 1000 s it had left.
    EXPECT_EQ(held.use_count(), 2);
    loop.tasks.StopOwnedBy(owner);
    EXPECT_EQ(held.use_count(), 1);
    EXPECT_EQ(loop.tasks.Count(), 0u);
    // With both sleepers gone, a further frame must not come across anything they left in the
    // waiting lists.
    loop.Frame();
}

// Counts its copies: a condition must be stored once, not copied on each check.
struct CountedCondition {
    int* copies;
    const int* frames;
    char padding[40] = {};  // larger than a std::function keeps in place
    CountedCondition(int* c, const int* f) : copies(c), frames(f) {}
    // Only copies raise the counter.
    CountedCondition(const CountedCondition& o) : copies(o.copies), frames(o.frames) { ++*copies; }
    // Declared because the copy constructor above suppresses the implicit one; without it moves
    // would fall back to copying and be counted.
    CountedCondition(CountedCondition&&) noexcept = default;
    bool operator()() const { return *frames >= 20; }
};

Task WaitCounted(int& copies, const int& frames, bool& done) {
    co_await engine::WaitUntil(CountedCondition(&copies, &frames));
    done = true;
}

TEST(TaskSchedulerTest, AConditionIsKeptInPlaceAndNotCopiedPerCheck) {
    static_assert(sizeof(CountedCondition) > 32);
    Loop loop;
    int copies = 0;
    int frames = 0;
    bool done = false;
    loop.tasks.Start(WaitCounted(copies, frames, done));
    // The condition is checked and found false frame after frame until the counter reaches 20,
    // which gives a copy per check plenty of chances to show.
    for (; frames < 25; ++frames) loop.Frame();
    EXPECT_TRUE(done);
    // Zero also covers the way from WaitUntil into the scheduler: the condition is only moved.
    EXPECT_EQ(copies, 0);
}

}  // namespace

namespace {

TEST(TaskSchedulerTest, AnEndedTasksIdNeverNamesTheTaskThatTakesItsPlace) {
    Loop loop;
    int first = 0;
    const engine::TaskId old = loop.tasks.Start(Counts(first));
    loop.tasks.Stop(old);
    loop.Frame();  // the stopped task's place is free again
    for (int round = 0; round < 3; ++round) {
        int n = 0;
        const engine::TaskId id = loop.tasks.Start(Counts(n));
        EXPECT_NE(id, old);
        EXPECT_FALSE(loop.tasks.IsRunning(old));
        // A stale id must have no effect, even when the new task sits in the place the old one
        // had.
        loop.tasks.Stop(old);
        loop.Frame();
        EXPECT_TRUE(loop.tasks.IsRunning(id));
        // One count from Start and one from the frame, so the stop with the old id did not touch
        // this task.
        EXPECT_EQ(n, 2);
        loop.tasks.Stop(id);
        loop.Frame();
    }
    EXPECT_EQ(first, 1);
    EXPECT_EQ(loop.tasks.Count(), 0u);
}

// The id comes by reference because the task begins to run inside Start, before the caller has
// received it. It is read only after the first wait, when the assignment has been made.
Task StopsItself(TaskScheduler& tasks, const engine::TaskId& self, std::shared_ptr<int> held, int& steps) {
    ++steps;
    co_await engine::NextFrame();
    ++steps;
    // The task is running at this point, so its frame cannot be destroyed yet. It goes on to the
    // next wait and ends there, and the last increment is never reached.
    tasks.Stop(self);
    co_await engine::NextFrame();
    ++steps;
    (void)held;
}

TEST(TaskSchedulerTest, ATaskThatStopsItselfEndsAtItsNextWaitAndLetsGoOfItsFrames) {
    Loop loop;
    auto held = std::make_shared<int>(0);
    int steps = 0;
    engine::TaskId self = 0;
    self = loop.tasks.Start(StopsItself(loop.tasks, self, held, steps));
    loop.Frame();
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(loop.tasks.IsRunning(self));
    // Only the test's pointer is left, so the coroutine's frame was released within that same
    // frame.
    EXPECT_EQ(held.use_count(), 1);
    int other = 0;
    loop.tasks.Start(Counts(other));  // may take the freed place; must start with nothing left in it
    loop.Frame();
    EXPECT_EQ(steps, 2);
    // The newcomer ran at its start and once in the frame, like a task in a fresh place.
    EXPECT_EQ(other, 2);
    EXPECT_EQ(loop.tasks.Count(), 1u);
}

// Many owners with a few tasks each, stopped in an order unlike the one they started in: every
// owner's tasks end with it and no other owner's.
TEST(TaskSchedulerTest, StoppingOneOwnerLeavesEveryOtherOwnersTasks) {
    Loop loop;
    constexpr int kOwners = 200;
    constexpr int kEach = 3;
    std::vector<std::shared_ptr<int>> owners;
    // One counter per task, with the tasks of owner o at o * kEach to o * kEach + 2.
    std::vector<int> counts(kOwners * kEach, 0);
    for (int o = 0; o < kOwners; ++o) owners.push_back(std::make_shared<int>(o));
    // Goes through the owners once per round, so the tasks of one owner are not neighbours in
    // start order.
    for (int t = 0; t < kEach; ++t) {
        for (int o = 0; o < kOwners; ++o)
            loop.tasks.Start(Counts(counts[o * kEach + t]), owners[o], engine::OwnerEnd::Reported);
    }
    std::vector<bool> stopped(kOwners, false);
    for (int o = 0; o < kOwners; o += 3) {
        // 7 and 200 share no factor, so the 67 values of o pick 67 different owners, in the order
        // 0, 21, 42 and so on. The pointers stay in the vector, so it is StopOwnedBy that ends the
        // tasks and not an owner going away.
        loop.tasks.StopOwnedBy(owners[(o * 7) % kOwners]);
        stopped[(o * 7) % kOwners] = true;
    }
    loop.Frame();
    size_t running = 0;
    for (int o = 0; o < kOwners; ++o) {
        // Stopped tasks have only their count from Start; the others also have the one from the
        // frame.
        for (int t = 0; t < kEach; ++t) EXPECT_EQ(counts[o * kEach + t], stopped[o] ? 1 : 2) << o << "/" << t;
        running += stopped[o] ? 0 : kEach;
    }
    // 133 owners are left with three tasks each, which makes 399.
    EXPECT_EQ(loop.tasks.Count(), running);
    // Includes the owners already stopped, for which there is nothing left to end.
    for (const auto& owner : owners) loop.tasks.StopOwnedBy(owner);
    EXPECT_EQ(loop.tasks.Count(), 0u);
}

}  // namespace
