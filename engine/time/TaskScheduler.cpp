#include "engine/time/TaskScheduler.h"

#include "engine/log/Log.h"

#include <algorithm>
#include <cassert>
#include <exception>

// A phase walks its list once, in place: a task that waits for the same phase again keeps its
// place (it is older than anything filed meanwhile), others are filed at the end of their list.
// Everything filed during a phase lands past the part being walked, which is what keeps a wait
// from being satisfied by the phase it was made in, and the walked entries from moving while a
// step starts tasks.

namespace engine {
namespace {

std::string Describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

// The heap's order: the earliest due on top, then the earliest started.
template <class S>
bool DueLater(const S& a, const S& b) {
    return a.deadline > b.deadline || (a.deadline == b.deadline && a.order > b.order);
}

// A small tolerance: frame times summed in floating point land a hair short.
constexpr double kDueTolerance = 1e-6;

}  // namespace

TaskScheduler::~TaskScheduler() {
    // Frames end first; a local's destructor that calls back finds nothing running.
    auto all = std::move(chunks_);
    chunks_.clear();
    flags_.clear();
    slots_ = 0;
    freeSlots_.clear();
    owners_.Clear();
    fixedStep_.entries.clear();
    frame_.entries.clear();
    endOfFrame_.entries.clear();
    sleepers_.clear();
    due_.clear();
    all.clear();
}

TaskId TaskScheduler::IdOf(const Running& running) {
    return (static_cast<TaskId>(running.generation) << 32) | (static_cast<TaskId>(running.slot) + 1);
}

TaskScheduler::Running* TaskScheduler::Find(TaskId id) const {
    const auto slot = static_cast<std::uint32_t>(id);  // the slot + 1 in the low half
    if (slot == 0 || slot > slots_)
        return nullptr;
    Running& running = At(slot - 1);
    return running.generation == static_cast<std::uint32_t>(id >> 32) ? &running : nullptr;
}

TaskScheduler::Running& TaskScheduler::Acquire() {
    if (!freeSlots_.empty()) {
        Running& running = At(freeSlots_.back());
        freeSlots_.pop_back();
        return running;
    }
    if (slots_ % kChunk == 0)
        chunks_.push_back(std::make_unique<Running[]>(kChunk));
    flags_.push_back(kFinished);
    Running& running = At(slots_);
    running.slot = slots_++;
    return running;
}

TaskId TaskScheduler::Start(Task task, std::weak_ptr<const void> owner, OwnerEnd ownerEnd) {
    if (!task.Valid())
        return 0;
    Running& running = Acquire();
    running.order = nextOrder_++;
    // An empty weak pointer (no owner) is equivalent to a default one; an expired one is not.
    const std::weak_ptr<const void> none;
    running.owned = owner.owner_before(none) || none.owner_before(owner);
    if (running.owned)
        running.ownerKey = owner.lock().get();
    flags_[running.slot] = running.owned && ownerEnd == OwnerEnd::Watched ? kWatched : 0;
    running.owner = std::move(owner);
    Link(running);
    running.stack.push_back(std::move(task));
    Entry entry{TopOf(running), 0, running.slot, 0};
    const TaskId id = IdOf(running);
    Advance(entry);
    if (Has(entry.slot, kFinished)) {
        Free(entry.slot);
        return 0;
    }
    File(entry);
    return id;
}

void TaskScheduler::Stop(TaskId id) {
    if (Running* running = Find(id))
        Finish(running->slot);
}

void TaskScheduler::StopOwnedBy(const std::shared_ptr<const void>& owner) {
    // Oldest first, and only those started before the call. Each pass looks the list up afresh:
    // ending a task runs its locals' destructors, which may stop or start others.
    const std::uint64_t before = nextOrder_;
    for (;;) {
        Running* oldest = nullptr;
        for (std::uint32_t slot = owners_.Find(owner.get()); slot != kNone; slot = At(slot).olderOwned) {
            Running& r = At(slot);
            if (r.order < before && !r.owner.owner_before(owner) && !owner.owner_before(r.owner))
                oldest = &r;
        }
        if (oldest == nullptr)
            return;
        Finish(oldest->slot);
    }
}

bool TaskScheduler::IsRunning(TaskId id) const {
    const Running* running = Find(id);
    return running != nullptr && !Has(running->slot, kFinished);
}

size_t TaskScheduler::Count() const {
    size_t count = 0;
    for (std::uint32_t slot = 0; slot < slots_; ++slot) {
        const Running& r = At(slot);
        if (!Has(slot, kFinished) && !(r.owned && r.owner.expired()))
            ++count;
    }
    return count;
}

void TaskScheduler::Link(Running& running) {
    if (running.ownerKey == nullptr)
        return;
    const std::uint32_t newest = owners_.Find(running.ownerKey);
    running.olderOwned = newest;
    running.newerOwned = kNone;
    if (newest != kNone)
        At(newest).newerOwned = running.slot;
    owners_.Set(running.ownerKey, running.slot);
}

void TaskScheduler::Unlink(Running& running) {
    if (running.ownerKey == nullptr)
        return;
    if (running.olderOwned != kNone)
        At(running.olderOwned).newerOwned = running.newerOwned;
    if (running.newerOwned != kNone) {
        At(running.newerOwned).olderOwned = running.olderOwned;
    } else if (running.olderOwned != kNone) {
        owners_.Set(running.ownerKey, running.olderOwned);
    } else {
        owners_.Erase(running.ownerKey);
    }
    running.ownerKey = nullptr;
    running.newerOwned = kNone;
    running.olderOwned = kNone;
}

TaskScheduler::Frame TaskScheduler::TopOf(const Running& running) {
    return running.stack.empty() ? Frame{}
                                 : Frame::from_address(running.stack.back().Frame()->handle_.address());
}

bool TaskScheduler::IsStepping(std::uint32_t slot) const {
    for (const SteppingMark* mark = stepping_; mark != nullptr; mark = mark->outer) {
        if (mark->slot == slot)
            return true;
    }
    return false;
}

// Steps the task until it waits for something other than a task, or ends. The common step (one
// resume, and a wait for a phase or for time) stays here; the rest, where the stack changes, is
// `AdvanceRest`. A coroutine keeps its own failure (its promise catches it), so resuming one
// throws nothing.
void TaskScheduler::Advance(Entry& entry) {
    const SteppingMark mark{entry.slot, stepping_};
    stepping_ = &mark;
    Task::promise_type& promise = entry.top.promise();
    const bool resumed = !entry.top.done();  // a task stepped to its end by hand has no step left
    if (resumed) {
        promise.wait = nullptr;  // the request goes with the await's expression
        entry.top.resume();
        if (!entry.top.done() && promise.wait->kind != WaitRequest::Kind::Task) {
            SetWait(entry, *promise.wait);
            stepping_ = mark.outer;
            return;
        }
    }
    const bool waits = AdvanceRest(entry, resumed);
    stepping_ = mark.outer;
    if (!waits)
        Finish(entry.slot);
}

void TaskScheduler::SetWait(Entry& entry, const WaitRequest& wait) {
    entry.waitKind = static_cast<std::uint8_t>(wait.kind);
    entry.waitFrame = clock_.FrameCount();
    if (wait.kind == WaitRequest::Kind::Seconds)
        At(entry.slot).deadline = clock_.Time() + wait.seconds;
}

// Goes on from a step whose outcome is in the innermost frame: an inner task ended (the awaiting
// one resumes at once) or began (it runs in place). False once the whole task has ended.
bool TaskScheduler::AdvanceRest(Entry& entry, bool resumed) {
    for (;;) {
        if (entry.top.done()) {
            PopEnded(entry, resumed);
        } else {
            const WaitRequest& wait = *entry.top.promise().wait;
            if (wait.kind != WaitRequest::Kind::Task) {
                SetWait(entry, wait);
                return true;
            }
            PushAwaited(entry, wait);
        }
        if (!entry.top || Has(entry.slot, kFinished))
            return false;
        resumed = !entry.top.done();
        if (resumed) {
            entry.top.promise().wait = nullptr;
            entry.top.resume();
        }
    }
}

void TaskScheduler::PopEnded(Entry& entry, bool ran) {
    Running& running = At(entry.slot);
    const std::exception_ptr& error = entry.top.promise().error;
    // An inner task's failure is rethrown in the task that awaited it, and logged there.
    if (ran && error && running.stack.size() == 1)
        Log::Error("Task failed: {0}", Describe(error));
    running.stack.pop_back();
    entry.top = TopOf(running);
}

void TaskScheduler::PushAwaited(Entry& entry, const WaitRequest& wait) {
    if (!wait.task || wait.task->Done())
        return;
    Running& running = At(entry.slot);
    running.stack.push_back(Task::FromFrame(wait.task));
    entry.top = TopOf(running);
}

TaskScheduler::List* TaskScheduler::ListFor(WaitRequest::Kind kind) {
    switch (kind) {
        case WaitRequest::Kind::Seconds:
            return nullptr;  // the heap
        case WaitRequest::Kind::EndOfFrame:
            return &endOfFrame_;
        case WaitRequest::Kind::FixedStep:
            return &fixedStep_;
        default:
            return &frame_;
    }
}

void TaskScheduler::Push(List& list, const Entry& entry) {
    if (list.walking) {
        list.incoming.push_back(entry);
        return;
    }
    const std::uint64_t order = At(entry.slot).order;
    if (!list.entries.empty() && list.lastOrder > order)
        list.unsorted = true;
    list.lastOrder = order;
    list.entries.push_back(entry);
}

void TaskScheduler::SortIfNeeded(List& list) const {
    if (!list.unsorted)
        return;
    std::sort(list.entries.begin(), list.entries.end(),
              [this](const Entry& a, const Entry& b) { return At(a.slot).order < At(b.slot).order; });
    list.lastOrder = At(list.entries.back().slot).order;
    list.unsorted = false;
}

void TaskScheduler::EndWalk(List& list, size_t kept) const {
    list.walking = false;
    auto& entries = list.entries;
    entries.resize(kept);
    list.unsorted = false;
    list.lastOrder = entries.empty() ? 0 : At(entries.back().slot).order;
    // The kept part is in order; only what was filed during the walk is looked at.
    for (const Entry& entry : list.incoming) {
        const std::uint64_t order = At(entry.slot).order;
        if (!entries.empty() && order < list.lastOrder)
            list.unsorted = true;
        list.lastOrder = order;
        entries.push_back(entry);
    }
    list.incoming.clear();
}

void TaskScheduler::File(const Entry& entry) {
    if (List* list = ListFor(entry.Kind())) {
        Push(*list, entry);
        return;
    }
    const Running& running = At(entry.slot);
    sleepers_.push_back({running.deadline, running.order, entry});
    std::push_heap(sleepers_.begin(), sleepers_.end(), DueLater<Sleeper>);
    flags_[entry.slot] |= kInHeap;
}

// Ends the task; its frames go at once unless it is the one stepping. The record stays until
// the list that holds it next comes to it.
void TaskScheduler::Finish(std::uint32_t slot) {
    if (!Has(slot, kFinished)) {
        flags_[slot] |= kFinished;
        if (Has(slot, kInHeap))
            ++finishedSleepers_;
        Unlink(At(slot));
    }
    if (!IsStepping(slot))
        DropFrames(At(slot));
}

// Outermost first, one at a time: a frame's locals may call back, and find the stack whole.
void TaskScheduler::DropFrames(Running& running) {
    while (!running.stack.empty()) {
        Task outermost = std::move(running.stack.front());
        running.stack.erase(running.stack.begin());
    }
}

void TaskScheduler::Free(std::uint32_t slot) {
    Running& running = At(slot);
    assert(Has(slot, kFinished));
    DropFrames(running);  // a task that stopped itself kept them until its step was over
    ++running.generation;
    running.owner.reset();
    running.owned = false;
    flags_[slot] = kFinished;
    freeSlots_.push_back(slot);
}

bool TaskScheduler::Ended(std::uint32_t slot) {
    const std::uint8_t flags = flags_[slot];
    if ((flags & (kFinished | kWatched)) == kWatched && At(slot).owner.expired())
        Finish(slot);
    return Has(slot, kFinished);
}

bool TaskScheduler::Satisfied(const Entry& entry, TaskPhase phase, double deadline) const {
    switch (entry.Kind()) {
        case WaitRequest::Kind::NextFrame:
            return phase == TaskPhase::Frame && clock_.FrameCount() > entry.waitFrame;
        case WaitRequest::Kind::Seconds:
            return phase == TaskPhase::Frame && clock_.FrameCount() > entry.waitFrame &&
                   clock_.Time() + kDueTolerance >= deadline;
        case WaitRequest::Kind::EndOfFrame:
            return phase == TaskPhase::EndOfFrame;
        case WaitRequest::Kind::FixedStep:
            return phase == TaskPhase::FixedStep;
        case WaitRequest::Kind::Until:
            return phase == TaskPhase::Frame && entry.top.promise().wait->until();
        case WaitRequest::Kind::Task:
            return true;
    }
    return false;
}

// Steps the task if the phase satisfies its wait. False once the task is gone (its slot freed);
// true while it waits, and then the caller keeps it or files it anew.
bool TaskScheduler::Visit(Entry& entry, TaskPhase phase, double deadline) {
    if (Ended(entry.slot)) {
        Free(entry.slot);
        return false;
    }
    if (!Satisfied(entry, phase, deadline))
        return true;
    Advance(entry);
    if (Has(entry.slot, kFinished)) {
        Free(entry.slot);
        return false;
    }
    return true;
}

void TaskScheduler::RunPhase(TaskPhase phase) {
    switch (phase) {
        case TaskPhase::FixedStep:
            RunList(fixedStep_, phase);
            break;
        case TaskPhase::Frame:
            RunFrame();
            break;
        case TaskPhase::EndOfFrame:
            RunList(endOfFrame_, phase);
            break;
    }
}

// In the frame phase the sleepers that are due are merged in by start order, so that a condition
// is looked at in its turn (after the tasks started before it have run).
void TaskScheduler::RunList(List& list, TaskPhase phase) {
    SortIfNeeded(list);
    list.walking = true;
    const size_t visited = list.entries.size();
    size_t kept = 0;
    size_t nextDue = 0;
    const auto visitDueBefore = [&](std::uint64_t order) {
        for (; nextDue < due_.size() && due_[nextDue].order < order; ++nextDue) {
            Sleeper& sleeper = due_[nextDue];
            if (Visit(sleeper.entry, phase, sleeper.deadline))
                File(sleeper.entry);
        }
    };
    for (size_t i = 0; i < visited; ++i) {
        Entry& entry = list.entries[i];
        if (nextDue < due_.size())
            visitDueBefore(At(entry.slot).order);
        if (!Visit(entry, phase))
            continue;
        if (ListFor(entry.Kind()) != &list) {
            File(entry);
        } else {
            if (kept != i)
                list.entries[kept] = entry;
            ++kept;
        }
    }
    visitDueBefore(nextOrder_);
    due_.clear();
    EndWalk(list, kept);
}

void TaskScheduler::RunFrame() {
    SortIfNeeded(frame_);
    TakeDueSleepers();
    RunList(frame_, TaskPhase::Frame);
    DropFinishedSleepers();
}

void TaskScheduler::TakeDueSleepers() {
    due_.clear();
    const double now = clock_.Time() + kDueTolerance;
    while (!sleepers_.empty() && sleepers_.front().deadline <= now) {
        std::pop_heap(sleepers_.begin(), sleepers_.end(), DueLater<Sleeper>);
        const Sleeper sleeper = sleepers_.back();
        sleepers_.pop_back();
        const std::uint32_t slot = sleeper.entry.slot;
        flags_[slot] &= ~kInHeap;
        if (Has(slot, kFinished)) {
            --finishedSleepers_;
            Free(slot);
            continue;
        }
        due_.push_back(sleeper);
    }
    std::sort(due_.begin(), due_.end(), [](const Sleeper& a, const Sleeper& b) { return a.order < b.order; });
}

// Stopped sleepers wait in the heap until due; once they are half of it, they go at once.
void TaskScheduler::DropFinishedSleepers() {
    if (finishedSleepers_ * 2 <= sleepers_.size())
        return;
    const auto stopped = std::partition(sleepers_.begin(), sleepers_.end(),
                                        [this](const Sleeper& s) { return !Has(s.entry.slot, kFinished); });
    for (auto it = stopped; it != sleepers_.end(); ++it) {
        flags_[it->entry.slot] &= ~kInHeap;
        Free(it->entry.slot);
    }
    sleepers_.erase(stopped, sleepers_.end());
    std::make_heap(sleepers_.begin(), sleepers_.end(), DueLater<Sleeper>);
    finishedSleepers_ = 0;
}

}  // namespace engine
