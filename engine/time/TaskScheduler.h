#pragma once
// Runs tasks one step at a time at fixed points of the frame.
//
// Phases, in frame order: `FixedStep` (after each physics step), `Frame` (after the per-frame
// callbacks: next-frame, seconds and condition waits), `EndOfFrame` (after rendering). A wait is
// only satisfied by a phase that starts after the wait was made, so a task never runs twice in
// one phase. Within a phase, tasks resume in the order they were started. A task awaiting another
// runs that one in place: the inner task's steps and waits are the outer task's until it ends,
// then the outer task resumes at once (and gets the inner one's failure, if it failed).
//
// A failure inside a task ends that task only and is logged as an error, once. A task bound to an
// owner (a component or a service) ends, without resuming, once its owner is gone.
//
// Costs: each phase visits only the tasks waiting for it; tasks sleeping for seconds wait in a
// heap by due time and cost nothing until due; `Stop`, `IsRunning` and `StopOwnedBy` are lookups.

#include "engine/time/Clock.h"
#include "engine/time/Task.h"

#include <coroutine>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

enum class TaskPhase { FixedStep, Frame, EndOfFrame };

/// How a task learns that its owner is gone.
enum class OwnerEnd {
    /// The owner's life is looked at before each step.
    Watched,
    /// The owner calls `StopOwnedBy` before its life ends (components do), so a step looks at
    /// nothing of the owner.
    Reported,
};

/// Identifies a running task; 0 is none.
using TaskId = std::uint64_t;

class TaskScheduler {
public:
    explicit TaskScheduler(const Clock& clock) : clock_(clock) {}
    ~TaskScheduler();
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    /// Starts a task and runs its first step at once. `owner` expiring ends the task.
    TaskId Start(Task task, std::weak_ptr<const void> owner = {}, OwnerEnd ownerEnd = OwnerEnd::Watched);
    /// Ends a task without resuming it; unknown ids are ignored.
    void Stop(TaskId id);
    /// Ends every task bound to this owner.
    void StopOwnedBy(const std::shared_ptr<const void>& owner);
    [[nodiscard]] bool IsRunning(TaskId id) const;
    [[nodiscard]] size_t Count() const;

    /// Resumes every task whose wait this phase satisfies. Driven by the frame loop.
    void RunPhase(TaskPhase phase);

private:
    // What a phase reads of a task is in its first cache line, the rest behind it: a frame
    // with thousands of waiting tasks costs about a line and the coroutine's own memory each.
    struct alignas(64) Running {
        TaskId id = 0;
        std::uint8_t waitKind = 0;  // a WaitRequest::Kind
        bool owned = false;
        bool watched = false;  // the owner's life is looked at before each step
        bool finished = false;
        bool stepping = false;
        bool inHeap = false;
        std::uint64_t waitFrame = 0;
        std::uint64_t waitPhase = 0;
        double deadline = 0.0;
        // The innermost frame of `stack`, the one a step resumes, and its promise's members.
        std::coroutine_handle<> top;
        const WaitRequest** topWait = nullptr;  // the promise's request, set at each await
        std::exception_ptr* topError = nullptr;

        std::vector<Task> stack;  // outermost first
        std::weak_ptr<const void> owner;
        const void* ownerKey = nullptr;

        [[nodiscard]] WaitRequest::Kind Kind() const { return static_cast<WaitRequest::Kind>(waitKind); }
    };
    // The id beside the record, so that keeping a list in start order reads no record.
    struct Entry {
        TaskId id;
        Running* running;
    };
    using List = std::vector<Entry>;

    static void SetTop(Running& running);
    void Advance(Running& running);
    void File(Running& running);
    void Finish(Running& running);
    void Free(Running& running);
    void Push(List& list, Running& running) { list.push_back({running.id, &running}); }
    [[nodiscard]] bool Ended(Running& running);
    [[nodiscard]] bool Satisfied(const Running& running, TaskPhase phase) const;
    void RunList(List& list, TaskPhase phase);
    void RunFrame();
    void DropFinishedSleepers();

    const Clock& clock_;
    // Records live in one growing pool (stable addresses, reused), found by id through the map.
    std::deque<Running> pool_;
    std::vector<Running*> freeRecords_;
    std::unordered_map<TaskId, Running*> byId_;
    std::unordered_map<const void*, std::vector<Running*>> byOwner_;
    List fixedStep_;
    List frame_;  // next-frame and condition waits
    List endOfFrame_;
    List sleepers_;  // a min-heap by due time
    // Emptied buffers kept for the next phase, so that steady frames allocate nothing.
    List spare_;
    List spareDue_;
    List spareNotYet_;
    size_t finishedSleepers_ = 0;
    TaskId nextId_ = 1;
    std::uint64_t phaseCounter_ = 0;
};

}  // namespace engine
