#include "engine/time/TaskScheduler.h"

#include "engine/log/Log.h"

#include <algorithm>
#include <cassert>
#include <exception>

// A phase walks its list once, in place: a task that waits for the same phase again keeps its
// place (it is older than anything filed meanwhile), others are filed at the end of their list.
// Everything filed during a phase lands past the part being walked, which is what keeps a wait
// from being satisfied by the phase it was made in.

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

template <class R>
bool ByStart(const R* a, const R* b) {
    return a->order < b->order;
}

// The heap's order: the earliest due on top, then the earliest started.
template <class R>
bool DueLater(const R* a, const R* b) {
    return a->deadline > b->deadline || (a->deadline == b->deadline && a->order > b->order);
}

// A small tolerance: frame times summed in floating point land a hair short.
constexpr double kDueTolerance = 1e-6;

}  // namespace

void TaskScheduler::List::Push(Running& running) {
    if (!entries.empty() && entries.back()->order > running.order)
        unsorted = true;
    entries.push_back(&running);
}

void TaskScheduler::List::SortIfNeeded() {
    if (unsorted)
        std::sort(entries.begin(), entries.end(), ByStart<Running>);
    unsorted = false;
}

void TaskScheduler::List::Compact(size_t kept, size_t visited) {
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(kept),
                  entries.begin() + static_cast<std::ptrdiff_t>(visited));
    const auto filed = entries.begin() + static_cast<std::ptrdiff_t>(kept == 0 ? 0 : kept - 1);
    unsorted = !std::is_sorted(filed, entries.end(), ByStart<Running>);
}

TaskScheduler::~TaskScheduler() {
    // Frames end first; a local's destructor that calls back finds nothing running.
    auto all = std::move(chunks_);
    chunks_.clear();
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
    Running& running = At(slots_);
    running.slot = slots_++;
    return running;
}

TaskId TaskScheduler::Start(Task task, std::weak_ptr<const void> owner, OwnerEnd ownerEnd) {
    if (!task.Valid())
        return 0;
    Running& running = Acquire();
    running.order = nextOrder_++;
    running.finished = false;
    // An empty weak pointer (no owner) is equivalent to a default one; an expired one is not.
    const std::weak_ptr<const void> none;
    running.owned = owner.owner_before(none) || none.owner_before(owner);
    if (running.owned)
        running.ownerKey = owner.lock().get();
    running.watched = running.owned && ownerEnd == OwnerEnd::Watched;
    running.owner = std::move(owner);
    Link(running);
    running.stack.push_back(std::move(task));
    SetTop(running);
    const TaskId id = IdOf(running);
    Advance(running);
    if (running.finished) {
        Free(running);
        return 0;
    }
    File(running);
    return id;
}

void TaskScheduler::Stop(TaskId id) {
    if (Running* running = Find(id))
        Finish(*running);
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
        Finish(*oldest);
    }
}

bool TaskScheduler::IsRunning(TaskId id) const {
    const Running* running = Find(id);
    return running != nullptr && !running->finished;
}

size_t TaskScheduler::Count() const {
    size_t count = 0;
    for (std::uint32_t slot = 0; slot < slots_; ++slot) {
        const Running& r = At(slot);
        if (!r.finished && !(r.owned && r.owner.expired()))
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

void TaskScheduler::SetTop(Running& running) {
    running.top = running.stack.empty()
                      ? Frame{}
                      : Frame::from_address(running.stack.back().Frame()->handle_.address());
}

void TaskScheduler::Advance(Running& running) {
    running.stepping = true;
    while (running.top && !running.finished) {
        bool yielded = false;
        Task::promise_type& promise = running.top.promise();
        try {
            yielded = TaskFrame::Resume(running.top, promise.wait, promise.error);
        } catch (...) {
            // An inner task's failure is rethrown in the task that awaited it, and logged there.
            if (running.stack.size() == 1)
                Log::Error("Task failed: {0}", Describe(std::current_exception()));
        }
        if (!yielded) {
            running.stack.pop_back();
            SetTop(running);
            continue;  // resume the awaiting task at once
        }
        const WaitRequest& wait = *promise.wait;
        if (wait.kind == WaitRequest::Kind::Task) {
            if (wait.task && !wait.task->Done()) {
                running.stack.push_back(Task::FromFrame(wait.task));
                SetTop(running);
            }
            continue;
        }
        running.waitKind = static_cast<std::uint8_t>(wait.kind);
        if (wait.kind == WaitRequest::Kind::Seconds)
            running.deadline = clock_.Time() + wait.seconds;
        running.waitFrame = clock_.FrameCount();
        running.stepping = false;
        return;
    }
    running.stepping = false;
    Finish(running);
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

void TaskScheduler::File(Running& running) {
    if (List* list = ListFor(running.Kind())) {
        list->Push(running);
        return;
    }
    sleepers_.push_back(&running);
    std::push_heap(sleepers_.begin(), sleepers_.end(), DueLater<Running>);
    running.inHeap = true;
}

// Ends the task; its frames go at once unless it is the one stepping. The record stays until
// the list that holds it next comes to it.
void TaskScheduler::Finish(Running& running) {
    if (!running.finished) {
        running.finished = true;
        if (running.inHeap)
            ++finishedSleepers_;
        Unlink(running);
    }
    if (!running.stepping)
        DropFrames(running);
}

// Outermost first, one at a time: a frame's locals may call back, and find the stack whole.
void TaskScheduler::DropFrames(Running& running) {
    running.top = {};
    while (!running.stack.empty()) {
        Task outermost = std::move(running.stack.front());
        running.stack.erase(running.stack.begin());
    }
}

void TaskScheduler::Free(Running& running) {
    assert(running.finished && running.stack.empty());
    ++running.generation;
    running.owner.reset();
    running.owned = false;
    running.watched = false;
    running.inHeap = false;
    freeSlots_.push_back(running.slot);
}

bool TaskScheduler::Ended(Running& running) {
    if (!running.finished && running.watched && running.owner.expired())
        Finish(running);
    return running.finished;
}

bool TaskScheduler::Satisfied(const Running& r, TaskPhase phase) const {
    switch (r.Kind()) {
        case WaitRequest::Kind::NextFrame:
            return phase == TaskPhase::Frame && clock_.FrameCount() > r.waitFrame;
        case WaitRequest::Kind::Seconds:
            return phase == TaskPhase::Frame && clock_.FrameCount() > r.waitFrame &&
                   clock_.Time() + kDueTolerance >= r.deadline;
        case WaitRequest::Kind::EndOfFrame:
            return phase == TaskPhase::EndOfFrame;
        case WaitRequest::Kind::FixedStep:
            return phase == TaskPhase::FixedStep;
        case WaitRequest::Kind::Until:
            return phase == TaskPhase::Frame && r.top.promise().wait->until();
        case WaitRequest::Kind::Task:
            return true;
    }
    return false;
}

// Steps the task if the phase satisfies its wait. False once the task is gone (its record freed);
// true while it waits, and then the caller keeps it or files it anew.
bool TaskScheduler::Visit(Running& running, TaskPhase phase) {
    if (Ended(running)) {
        Free(running);
        return false;
    }
    if (!Satisfied(running, phase))
        return true;
    Advance(running);
    if (running.finished) {
        Free(running);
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

void TaskScheduler::RunList(List& list, TaskPhase phase) {
    list.SortIfNeeded();
    const size_t visited = list.entries.size();
    size_t kept = 0;
    for (size_t i = 0; i < visited; ++i) {
        Running* r = list.entries[i];
        if (!Visit(*r, phase))
            continue;
        if (ListFor(r->Kind()) == &list) {
            list.entries[kept++] = r;
        } else {
            File(*r);
        }
    }
    list.Compact(kept, visited);
}

// The frame list and the sleepers that are due, merged in start order, so that a condition is
// looked at in its turn (after the tasks started before it have run).
void TaskScheduler::RunFrame() {
    frame_.SortIfNeeded();
    TakeDueSleepers();
    const size_t visited = frame_.entries.size();
    size_t kept = 0;
    size_t nextDue = 0;
    const auto visitDue = [this](Running& sleeper) {
        if (Visit(sleeper, TaskPhase::Frame))
            File(sleeper);
    };
    for (size_t i = 0; i < visited; ++i) {
        Running* r = frame_.entries[i];
        while (nextDue < due_.size() && due_[nextDue]->order < r->order) visitDue(*due_[nextDue++]);
        if (!Visit(*r, TaskPhase::Frame))
            continue;
        if (ListFor(r->Kind()) == &frame_) {
            frame_.entries[kept++] = r;
        } else {
            File(*r);
        }
    }
    while (nextDue < due_.size()) visitDue(*due_[nextDue++]);
    due_.clear();
    frame_.Compact(kept, visited);
    DropFinishedSleepers();
}

void TaskScheduler::TakeDueSleepers() {
    due_.clear();
    const double now = clock_.Time() + kDueTolerance;
    while (!sleepers_.empty() && sleepers_.front()->deadline <= now) {
        std::pop_heap(sleepers_.begin(), sleepers_.end(), DueLater<Running>);
        Running* r = sleepers_.back();
        sleepers_.pop_back();
        r->inHeap = false;
        if (r->finished) {
            --finishedSleepers_;
            Free(*r);
            continue;
        }
        due_.push_back(r);
    }
    std::sort(due_.begin(), due_.end(), ByStart<Running>);
}

// Stopped sleepers wait in the heap until due; once they are half of it, they go at once.
void TaskScheduler::DropFinishedSleepers() {
    if (finishedSleepers_ * 2 <= sleepers_.size())
        return;
    const auto stopped =
        std::partition(sleepers_.begin(), sleepers_.end(), [](const Running* r) { return !r->finished; });
    for (auto it = stopped; it != sleepers_.end(); ++it) {
        (*it)->inHeap = false;
        Free(**it);
    }
    sleepers_.erase(stopped, sleepers_.end());
    std::make_heap(sleepers_.begin(), sleepers_.end(), DueLater<Running>);
    finishedSleepers_ = 0;
}

}  // namespace engine
