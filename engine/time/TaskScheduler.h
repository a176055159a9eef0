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
// Costs: each phase walks only the tasks waiting for it, once and in place, and reads of each its
// list entry and a byte of flags beside its coroutine's own memory; tasks sleeping for seconds
// wait in a heap by due time and cost nothing until due; `Stop`, `IsRunning` and `StopOwnedBy` are
// lookups. Starting and ending tasks allocates nothing once as many have run at one time before.

#include "engine/time/Clock.h"
#include "engine/time/Task.h"
#include "engine/time/TaskOwnerIndex.h"

#include <coroutine>
#include <cstdint>
#include <memory>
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

/// Identifies a running task; 0 is none. An id names one task only: once that task has ended the
/// id stays not running, whatever task starts after it.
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
    using Frame = std::coroutine_handle<Task::promise_type>;
    static constexpr std::uint32_t kNone = TaskOwnerIndex::kNone;

    // What a phase reads of a waiting task travels with it through the lists, so that a phase
    // reads the list, a byte of flags and the coroutine's own memory, and no record.
    struct Entry {
        Frame top;  // the innermost frame of the task's stack, the one a step resumes
        std::uint64_t waitFrame = 0;
        std::uint32_t slot = 0;
        std::uint8_t waitKind = 0;  // a WaitRequest::Kind

        [[nodiscard]] WaitRequest::Kind Kind() const { return static_cast<WaitRequest::Kind>(waitKind); }
    };
    struct Sleeper {
        double deadline;
        std::uint64_t order;
        Entry entry;
    };
    // The rest of a task. Records stay where they are for their whole life (chunks never move)
    // and are reused, slot by slot.
    struct Running {
        std::uint64_t order = 0;       // start order
        double deadline = 0.0;         // of a wait for seconds
        std::uint32_t generation = 1;  // part of the id; moves on when the slot is freed
        std::uint32_t slot = 0;
        bool owned = false;
        std::vector<Task> stack;  // outermost first; keeps its room when the slot is reused
        std::weak_ptr<const void> owner;
        const void* ownerKey = nullptr;
        std::uint32_t newerOwned = kNone;  // the owner's tasks, linked newest first
        std::uint32_t olderOwned = kNone;
    };
    // A task's state by slot, one byte each.
    enum Flag : std::uint8_t {
        kFinished = 1,  // a free slot counts as finished
        kWatched = 2,   // the owner's life is looked at before each step
        kInHeap = 4,
    };
    // The tasks stepping now, innermost first (a step may start a task, which steps at once).
    struct SteppingMark {
        std::uint32_t slot;
        const SteppingMark* outer;
    };
    // Tasks waiting for one phase, in start order. While a phase walks `entries` in place, what
    // is filed waits in `incoming`, so that the walked entries never move.
    struct List {
        std::vector<Entry> entries;
        std::vector<Entry> incoming;
        std::uint64_t lastOrder = 0;
        bool unsorted = false;
        bool walking = false;
    };
    static constexpr std::uint32_t kChunk = 256;

    [[nodiscard]] Running& At(std::uint32_t slot) const { return chunks_[slot / kChunk][slot % kChunk]; }
    [[nodiscard]] bool Has(std::uint32_t slot, Flag flag) const { return (flags_[slot] & flag) != 0; }
    [[nodiscard]] Running* Find(TaskId id) const;
    [[nodiscard]] static TaskId IdOf(const Running& running);
    Running& Acquire();
    void Link(Running& running);
    void Unlink(Running& running);
    [[nodiscard]] static Frame TopOf(const Running& running);
    [[nodiscard]] bool IsStepping(std::uint32_t slot) const;
    // The two steps of every resume, kept in line in the walks (they are defined and used only
    // in TaskScheduler.cpp).
    [[gnu::always_inline]] inline void Advance(Entry& entry);
    void SetWait(Entry& entry, const WaitRequest& wait);
    [[nodiscard]] bool AdvanceRest(Entry& entry, bool resumed);
    void PopEnded(Entry& entry, bool ran);
    void PushAwaited(Entry& entry, const WaitRequest& wait);
    [[nodiscard]] List* ListFor(WaitRequest::Kind kind);
    void Push(List& list, const Entry& entry);
    void SortIfNeeded(List& list) const;
    /// Keeps the first `kept` walked entries, adds what was filed meanwhile and checks its order.
    void EndWalk(List& list, size_t kept) const;
    void File(const Entry& entry);
    void Finish(std::uint32_t slot);
    static void DropFrames(Running& running);
    void Free(std::uint32_t slot);
    [[nodiscard]] bool Ended(std::uint32_t slot);
    [[nodiscard]] bool Satisfied(const Entry& entry, TaskPhase phase, double deadline) const;
    [[gnu::always_inline]] [[nodiscard]] inline bool Visit(Entry& entry, TaskPhase phase,
                                                           double deadline = 0.0);
    void RunList(List& list, TaskPhase phase);
    void RunFrame();
    void TakeDueSleepers();
    void DropFinishedSleepers();

    const Clock& clock_;
    std::vector<std::unique_ptr<Running[]>> chunks_;
    std::vector<std::uint8_t> flags_;  // by slot
    std::uint32_t slots_ = 0;          // records made so far
    std::vector<std::uint32_t> freeSlots_;
    TaskOwnerIndex owners_;
    List fixedStep_;
    List frame_;  // next-frame and condition waits
    List endOfFrame_;
    std::vector<Sleeper> sleepers_;  // a min-heap by due time
    std::vector<Sleeper> due_;       // sleepers due in this frame phase, in start order
    const SteppingMark* stepping_ = nullptr;
    size_t finishedSleepers_ = 0;
    std::uint64_t nextOrder_ = 0;
};

}  // namespace engine
