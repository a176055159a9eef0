#pragma once
// Frame-stepped tasks as C++20 coroutines.
//
// A task runs until it awaits a `WaitRequest` (seconds of game time, the next frame, the end of
// the frame, the next fixed step, a condition, or another task) and is resumed by whoever drives
// it: normally the `TaskScheduler`, or its caller one step at a time through `Step()`, which then
// reads `CurrentWait()` to learn what the step asked for. Tasks are lazy: nothing runs before the
// first step.
//
// A failure of an awaited task reaches the awaiting task, whichever way it waits: `co_await
// task` and `co_await task.AsWait()` both rethrow it there once the inner task has ended.

#include "engine/time/SizeClassPool.h"
#include "engine/time/WaitCondition.h"

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class Task;

/// What a task waits for before its next step.
struct WaitRequest {
    enum class Kind { NextFrame, Seconds, EndOfFrame, FixedStep, Until, Task };

    Kind kind = Kind::NextFrame;
    float seconds = 0.0f;
    WaitCondition until;
    std::shared_ptr<class TaskFrame> task;
};

/// Awaitables; `co_await engine::WaitSeconds(2.0f)`.
inline WaitRequest NextFrame() {
    return {};
}
inline WaitRequest WaitSeconds(float seconds) {
    return {WaitRequest::Kind::Seconds, seconds, {}, {}};
}
inline WaitRequest EndOfFrame() {
    return {WaitRequest::Kind::EndOfFrame, 0.0f, {}, {}};
}
inline WaitRequest NextFixedStep() {
    return {WaitRequest::Kind::FixedStep, 0.0f, {}, {}};
}
/// Checked once a frame, in the task phase; the condition is kept in place (WaitCondition.h).
inline WaitRequest WaitUntil(WaitCondition condition) {
    return {WaitRequest::Kind::Until, 0.0f, std::move(condition), {}};
}

/// The coroutine frame of one task; shared by the handles that name it.
class TaskFrame {
public:
    explicit TaskFrame(std::coroutine_handle<> handle) : handle_(handle) {}
    ~TaskFrame();
    TaskFrame(const TaskFrame&) = delete;
    TaskFrame& operator=(const TaskFrame&) = delete;

    /// Runs one step. True when the task stopped at a wait; false when it has ended.
    /// A failure inside the step is rethrown here (and kept, see `Error()`).
    bool Step();
    [[nodiscard]] bool Done() const;
    [[nodiscard]] const WaitRequest& CurrentWait() const { return *wait_; }
    [[nodiscard]] std::exception_ptr Error() const { return *error_; }

private:
    friend class Task;
    friend class TaskScheduler;

    // One step of the coroutine whose promise holds `wait` and `error`: the scheduler steps
    // through these directly, so that a step reads no more memory than the coroutine's own.
    static bool Resume(std::coroutine_handle<> handle, WaitRequest& wait, std::exception_ptr& error);

    std::coroutine_handle<> handle_;
    WaitRequest* wait_ = nullptr;
    std::exception_ptr* error_ = nullptr;
    bool running_ = false;
};

class Task {
public:
    struct promise_type {
        WaitRequest wait;
        std::exception_ptr error;

        // Frames of tasks made together lie together: a frame resuming thousands reads them in a row.
        static void* operator new(std::size_t size) { return SizeClassPool::Allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            SizeClassPool::Free(frame, size);
        }

        Task get_return_object();
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        /// A request for another task (`AsWait`) rethrows that task's failure on resuming.
        auto await_transform(WaitRequest request);
        /// Awaiting another task runs it to its end; its failure is rethrown in the awaiter.
        auto await_transform(Task task);
    };

    Task() = default;

    /// Runs one step; see `TaskFrame::Step`. A default-constructed task has no steps.
    bool Step() { return frame_ && frame_->Step(); }
    [[nodiscard]] bool Done() const { return !frame_ || frame_->Done(); }
    [[nodiscard]] bool Valid() const { return frame_ != nullptr; }
    /// What the last step asked to wait for.
    [[nodiscard]] const WaitRequest& CurrentWait() const { return frame_->CurrentWait(); }
    [[nodiscard]] std::exception_ptr Error() const { return frame_ ? frame_->Error() : nullptr; }
    /// A wait request that runs this task to its end (for `co_await` of a request).
    [[nodiscard]] WaitRequest AsWait() const { return {WaitRequest::Kind::Task, 0.0f, {}, frame_}; }
    [[nodiscard]] const std::shared_ptr<TaskFrame>& Frame() const { return frame_; }
    /// Another handle to a running task's frame.
    static Task FromFrame(std::shared_ptr<TaskFrame> frame) { return Task(std::move(frame)); }

private:
    explicit Task(std::shared_ptr<TaskFrame> frame) : frame_(std::move(frame)) {}
    std::shared_ptr<TaskFrame> frame_;
};

namespace detail {
// Suspends always; on resuming, passes on the failure of the task the request named, if any.
// (The step clears the promise's request before resuming, so the awaiter keeps the task.)
struct RequestAwaiter {
    std::shared_ptr<TaskFrame> task;  // set for a request of another task only
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const {
        if (task && task->Done() && task->Error())
            std::rethrow_exception(task->Error());
    }
};
}  // namespace detail

inline auto Task::promise_type::await_transform(WaitRequest request) {
    wait = std::move(request);
    return detail::RequestAwaiter{wait.kind == WaitRequest::Kind::Task ? wait.task : nullptr};
}

inline auto Task::promise_type::await_transform(Task task) {
    struct Awaiter {
        std::shared_ptr<TaskFrame> frame;
        bool await_ready() const noexcept { return !frame || frame->Done(); }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume() const {
            if (frame && frame->Error())
                std::rethrow_exception(frame->Error());
        }
    };
    wait = task.AsWait();
    return Awaiter{task.Frame()};
}

}  // namespace engine
