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

}  // namespace

TaskId TaskScheduler::Start(Task task, std::weak_ptr<const void> owner) {
    if (!task.Valid())
        return 0;
    auto running = std::make_unique<Running>();
    running->id = nextId_++;
    // An empty weak pointer (no owner) is equivalent to a default one; an expired one is not.
    const std::weak_ptr<const void> none;
    running->owned = owner.owner_before(none) || none.owner_before(owner);
    running->owner = std::move(owner);
    running->stack.push_back(std::move(task));
    Running& ref = *running;
    running_.push_back(std::move(running));
    Advance(ref);
    return ref.finished ? 0 : ref.id;
}

void TaskScheduler::Stop(TaskId id) {
    for (auto& r : running_) {
        if (r->id == id && !r->finished) {
            r->finished = true;
            needsCompact_ = true;
        }
    }
}

void TaskScheduler::StopOwnedBy(const std::shared_ptr<const void>& owner) {
    for (auto& r : running_) {
        if (r->owned && !r->finished && !r->owner.owner_before(owner) && !owner.owner_before(r->owner)) {
            r->finished = true;
            needsCompact_ = true;
        }
    }
}

bool TaskScheduler::IsRunning(TaskId id) const {
    return std::any_of(running_.begin(), running_.end(),
                       [id](const auto& r) { return r->id == id && !r->finished; });
}

size_t TaskScheduler::Count() const {
    return static_cast<size_t>(
        std::count_if(running_.begin(), running_.end(), [](const auto& r) { return !r->finished; }));
}

void TaskScheduler::Advance(Running& running) {
    while (!running.stack.empty() && !running.finished) {
        Task top = running.stack.back();
        bool yielded = false;
        try {
            yielded = top.Step();
        } catch (...) {
            if (running.stack.size() == 1) {
                Log::Error("Task failed: {0}", Describe(std::current_exception()));
            }
            // An inner task's failure is rethrown in the task that awaited it.
        }
        if (!yielded) {
            running.stack.pop_back();
            continue;  // resume the awaiting task at once
        }
        const WaitRequest& wait = top.CurrentWait();
        if (wait.kind == WaitRequest::Kind::Task) {
            if (wait.task && !wait.task->Done()) {
                running.stack.push_back(Task::FromFrame(wait.task));
            }
            continue;
        }
        running.waitKind = wait.kind;
        running.deadline = clock_.Time() + wait.seconds;
        running.until = wait.until;
        running.waitFrame = clock_.FrameCount();
        running.waitPhase = phaseCounter_;
        return;
    }
    running.finished = true;
    needsCompact_ = true;
}

bool TaskScheduler::Satisfied(const Running& r, TaskPhase phase) const {
    if (r.waitPhase >= phaseCounter_)
        return false;
    switch (r.waitKind) {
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
            return phase == TaskPhase::Frame && (!r.until || r.until());
        case WaitRequest::Kind::Task:
            return true;
    }
    return false;
}

void TaskScheduler::RunPhase(TaskPhase phase) {
    ++phaseCounter_;
    // Tasks started during this phase already ran their first step; they wait for a later phase.
    const size_t count = running_.size();
    for (size_t i = 0; i < count; ++i) {
        Running& r = *running_[i];
        if (r.finished)
            continue;
        if (r.owned && r.owner.expired()) {
            r.finished = true;
            needsCompact_ = true;
            continue;
        }
        if (!Satisfied(r, phase))
            continue;
        Advance(r);
    }
    if (needsCompact_)
        Compact();
}

void TaskScheduler::Compact() {
    std::erase_if(running_, [](const auto& r) { return r->finished; });
    needsCompact_ = false;
}

}  // namespace engine
