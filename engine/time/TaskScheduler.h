#pragma once
// Runs tasks one step at a time at fixed points of the frame.
//
// Phases, in frame order: `FixedStep` (after each physics step), `Frame` (after the per-frame
// callbacks: next-frame, seconds and condition waits), `EndOfFrame` (after rendering). A wait is
// only satisfied by a phase that starts after the wait was made, so a task never runs twice in
// one phase. A task awaiting another runs that one in place: the inner task's steps and waits are
// the outer task's until it ends, then the outer task resumes at once.
//
// A failure inside a task ends that task only and is logged as an error. A task bound to an owner
// (a component or a service) ends, without resuming, once its owner is gone.

#include "engine/time/Clock.h"
#include "engine/time/Task.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

enum class TaskPhase { FixedStep, Frame, EndOfFrame };

/// Identifies a running task; 0 is none.
using TaskId = std::uint64_t;

class TaskScheduler {
public:
    explicit TaskScheduler(const Clock& clock) : clock_(clock) {}

    /// Starts a task and runs its first step at once. `owner` expiring ends the task.
    TaskId Start(Task task, std::weak_ptr<const void> owner = {});
    /// Ends a task without resuming it; unknown ids are ignored.
    void Stop(TaskId id);
    /// Ends every task bound to this owner.
    void StopOwnedBy(const std::shared_ptr<const void>& owner);
    [[nodiscard]] bool IsRunning(TaskId id) const;
    [[nodiscard]] size_t Count() const;

    /// Resumes every task whose wait this phase satisfies. Driven by the frame loop.
    void RunPhase(TaskPhase phase);

private:
    struct Running {
        TaskId id = 0;
        std::vector<Task> stack;  // outermost first
        std::weak_ptr<const void> owner;
        bool owned = false;
        bool finished = false;
        WaitRequest::Kind waitKind = WaitRequest::Kind::NextFrame;
        double deadline = 0.0;
        std::uint64_t waitFrame = 0;
        std::uint64_t waitPhase = 0;
        std::function<bool()> until;
    };

    void Advance(Running& running);
    [[nodiscard]] bool Satisfied(const Running& running, TaskPhase phase) const;
    void Compact();

    const Clock& clock_;
    std::vector<std::unique_ptr<Running>> running_;
    TaskId nextId_ = 1;
    std::uint64_t phaseCounter_ = 0;
    bool needsCompact_ = false;
};

}  // namespace engine
