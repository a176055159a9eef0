#include "engine/time/TaskScheduler.h"

#include "engine/log/Log.h"

#include <algorithm>
#include <exception>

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

template <class E>
bool ByStart(const E& a, const E& b) {
    return a.id < b.id;
}

// The heap's order: the earliest due on top, then the earliest started.
template <class E>
bool DueLater(const E& a, const E& b) {
    return a.running->deadline > b.running->deadline ||
           (a.running->deadline == b.running->deadline && a.id > b.id);
}

template <class E>
void SortByStart(std::vector<E>& list) {
    if (!std::is_sorted(list.begin(), list.end(), ByStart<E>))
        std::sort(list.begin(), list.end(), ByStart<E>);
}

}  // namespace

TaskScheduler::~TaskScheduler() {
    // Frames end first; a local's destructor that calls back finds nothing running.
    auto all = std::move(pool_);
    pool_.clear();
    byId_.clear();
    byOwner_.clear();
    fixedStep_.clear();
    frame_.clear();
    endOfFrame_.clear();
    sleepers_.clear();
    freeRecords_.clear();
    all.clear();
}

TaskId TaskScheduler::Start(Task task, std::weak_ptr<const void> owner, OwnerEnd ownerEnd) {
    if (!task.Valid())
        return 0;
    Running* record = nullptr;
    if (freeRecords_.empty()) {
        record = &pool_.emplace_back();
    } else {
        record = freeRecords_.back();
        freeRecords_.pop_back();
    }
    Running& running = *record;
    running.id = nextId_++;
    // An empty weak pointer (no owner) is equivalent to a default one; an expired one is not.
    const std::weak_ptr<const void> none;
    running.owned = owner.owner_before(none) || none.owner_before(owner);
    if (running.owned) {
        running.ownerKey = owner.lock().get();
        if (running.ownerKey != nullptr)
            byOwner_[running.ownerKey].push_back(&running);
    }
    running.watched = running.owned && ownerEnd == OwnerEnd::Watched;
    running.owner = std::move(owner);
    running.stack.push_back(std::move(task));
    SetTop(running);
    byId_.emplace(running.id, &running);
    Advance(running);
    if (running.finished) {
        Free(running);
        return 0;
    }
    File(running);
    return running.id;
}

void TaskScheduler::Stop(TaskId id) {
    auto found = byId_.find(id);
    if (found != byId_.end())
        Finish(*found->second);
}

void TaskScheduler::StopOwnedBy(const std::shared_ptr<const void>& owner) {
    auto found = byOwner_.find(owner.get());
    if (found == byOwner_.end())
        return;
    const std::vector<Running*> owned = found->second;  // Finish edits the index
    for (Running* r : owned) {
        if (!r->owner.owner_before(owner) && !owner.owner_before(r->owner))
            Finish(*r);
    }
}

bool TaskScheduler::IsRunning(TaskId id) const {
    auto found = byId_.find(id);
    return found != byId_.end() && !found->second->finished;
}

size_t TaskScheduler::Count() const {
    return static_cast<size_t>(std::count_if(byId_.begin(), byId_.end(), [](const auto& entry) {
        const Running& r = *entry.second;
        return !r.finished && !(r.owned && r.owner.expired());
    }));
}

void TaskScheduler::SetTop(Running& running) {
    if (running.stack.empty()) {
        running.top = {};
        running.topWait = nullptr;
        running.topError = nullptr;
        return;
    }
    const TaskFrame& frame = *running.stack.back().Frame();
    running.top = frame.handle_;
    running.topWait = frame.wait_;
    running.topError = frame.error_;
}

void TaskScheduler::Advance(Running& running) {
    running.stepping = true;
    while (running.top && !running.finished) {
        bool yielded = false;
        try {
            yielded = TaskFrame::Resume(running.top, *running.topWait, *running.topError);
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
        const WaitRequest& wait = **running.topWait;
        if (wait.kind == WaitRequest::Kind::Task) {
            if (wait.task && !wait.task->Done()) {
                running.stack.push_back(Task::FromFrame(wait.task));
                SetTop(running);
            }
            continue;
        }
        running.waitKind = static_cast<std::uint8_t>(wait.kind);
        running.deadline = clock_.Time() + wait.seconds;
        running.waitFrame = clock_.FrameCount();
        running.waitPhase = phaseCounter_;
        running.stepping = false;
        return;
    }
    running.stepping = false;
    Finish(running);
}

void TaskScheduler::File(Running& running) {
    switch (running.Kind()) {
        case WaitRequest::Kind::Seconds:
            Push(sleepers_, running);
            std::push_heap(sleepers_.begin(), sleepers_.end(), DueLater<Entry>);
            running.inHeap = true;
            break;
        case WaitRequest::Kind::EndOfFrame:
            Push(endOfFrame_, running);
            break;
        case WaitRequest::Kind::FixedStep:
            Push(fixedStep_, running);
            break;
        default:
            Push(frame_, running);
            break;
    }
}

// Ends the task; its frames go at once unless it is the one stepping. The record stays until
// the list that holds it next comes to it.
void TaskScheduler::Finish(Running& running) {
    if (!running.finished) {
        running.finished = true;
        if (running.inHeap)
            ++finishedSleepers_;
        if (running.ownerKey != nullptr) {
            auto found = byOwner_.find(running.ownerKey);
            if (found != byOwner_.end()) {
                std::erase(found->second, &running);
                if (found->second.empty())
                    byOwner_.erase(found);
            }
        }
    }
    if (!running.stepping) {
        std::vector<Task> frames = std::move(running.stack);
        running.stack.clear();
        SetTop(running);
    }
}

void TaskScheduler::Free(Running& running) {
    byId_.erase(running.id);
    running = Running{};
    freeRecords_.push_back(&running);
}

bool TaskScheduler::Ended(Running& running) {
    if (!running.finished && running.watched && running.owner.expired())
        Finish(running);
    return running.finished;
}

bool TaskScheduler::Satisfied(const Running& r, TaskPhase phase) const {
    if (r.waitPhase >= phaseCounter_)
        return false;
    switch (r.Kind()) {
        case WaitRequest::Kind::NextFrame:
            return phase == TaskPhase::Frame && clock_.FrameCount() > r.waitFrame;
        case WaitRequest::Kind::Seconds:
            // A small tolerance: frame times summed in floating point land a hair short.
            return phase == TaskPhase::Frame && clock_.FrameCount() > r.waitFrame &&
                   clock_.Time() + 1e-6 >= r.deadline;
        case WaitRequest::Kind::EndOfFrame:
            return phase == TaskPhase::EndOfFrame;
        case WaitRequest::Kind::FixedStep:
            return phase == TaskPhase::FixedStep;
        case WaitRequest::Kind::Until:
            return phase == TaskPhase::Frame && (*r.topWait)->until();
        case WaitRequest::Kind::Task:
            return true;
    }
    return false;
}

void TaskScheduler::RunPhase(TaskPhase phase) {
    ++phaseCounter_;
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

// Tasks started or filed during the phase go to the emptied list: they wait for a later phase.
void TaskScheduler::RunList(List& list, TaskPhase phase) {
    if (list.empty())
        return;
    List current;
    current.swap(spare_);
    current.clear();
    current.swap(list);
    SortByStart(current);
    for (const Entry& entry : current) {
        Running* r = entry.running;
        if (Ended(*r)) {
            Free(*r);
            continue;
        }
        if (!Satisfied(*r, phase)) {
            list.push_back(entry);
            continue;
        }
        Advance(*r);
        if (r->finished) {
            Free(*r);
        } else {
            File(*r);
        }
    }
    SortByStart(list);
    current.clear();
    spare_.swap(current);
}

// The frame list and the sleepers that are due, merged in start order, so that a condition is
// looked at in its turn (after the tasks started before it have run).
void TaskScheduler::RunFrame() {
    List current;
    current.swap(spare_);
    current.clear();
    current.swap(frame_);
    SortByStart(current);
    List due;
    due.swap(spareDue_);
    due.clear();
    while (!sleepers_.empty() && sleepers_.front().running->deadline <= clock_.Time() + 1e-6) {
        std::pop_heap(sleepers_.begin(), sleepers_.end(), DueLater<Entry>);
        const Entry entry = sleepers_.back();
        sleepers_.pop_back();
        entry.running->inHeap = false;
        if (entry.running->finished) {
            --finishedSleepers_;
            Free(*entry.running);
            continue;
        }
        due.push_back(entry);
    }
    SortByStart(due);
    List notYet;
    notYet.swap(spareNotYet_);
    notYet.clear();
    size_t a = 0;
    size_t b = 0;
    while (a < current.size() || b < due.size()) {
        const bool fromDue = a == current.size() || (b < due.size() && due[b].id < current[a].id);
        const Entry entry = fromDue ? due[b++] : current[a++];
        Running* r = entry.running;
        if (Ended(*r)) {
            Free(*r);
            continue;
        }
        if (!Satisfied(*r, TaskPhase::Frame)) {
            if (fromDue) {
                notYet.push_back(entry);
            } else {
                frame_.push_back(entry);
            }
            continue;
        }
        Advance(*r);
        if (r->finished) {
            Free(*r);
        } else {
            File(*r);
        }
    }
    for (const Entry& entry : notYet) File(*entry.running);
    SortByStart(frame_);
    DropFinishedSleepers();
    current.clear();
    spare_.swap(current);
    due.clear();
    spareDue_.swap(due);
    notYet.clear();
    spareNotYet_.swap(notYet);
}

// Stopped sleepers wait in the heap until due; once they are half of it, they go at once.
void TaskScheduler::DropFinishedSleepers() {
    if (finishedSleepers_ * 2 <= sleepers_.size())
        return;
    List kept;
    kept.reserve(sleepers_.size() - finishedSleepers_);
    for (const Entry& entry : sleepers_) {
        if (entry.running->finished) {
            Free(*entry.running);
        } else {
            kept.push_back(entry);
        }
    }
    sleepers_.swap(kept);
    std::make_heap(sleepers_.begin(), sleepers_.end(), DueLater<Entry>);
    finishedSleepers_ = 0;
}

}  // namespace engine
