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

/// A wait for the next frame, the end of the frame or the next fixed step. It holds only its
/// kind: a task awaiting it keeps no request in its own frame, only a pointer to a shared one.
struct PhaseWait {
    WaitRequest::Kind kind;
    operator WaitRequest() const { return {kind, 0.0f, {}, {}}; }  // NOLINT(google-explicit-constructor)
    /// The one request of this kind that every task awaiting it points at.
    [[nodiscard]] const WaitRequest& Shared() const;
};

namespace detail {
inline const WaitRequest kNextFrame{WaitRequest::Kind::NextFrame, 0.0f, {}, {}};
inline const WaitRequest kEndOfFrame{WaitRequest::Kind::EndOfFrame, 0.0f, {}, {}};
inline const WaitRequest kFixedStep{WaitRequest::Kind::FixedStep, 0.0f, {}, {}};
}  // namespace detail

inline const WaitRequest& PhaseWait::Shared() const {
    switch (kind) {
        case WaitRequest::Kind::EndOfFrame:
            return detail::kEndOfFrame;
        case WaitRequest::Kind::FixedStep:
            return detail::kFixedStep;
        default:
            return detail::kNextFrame;
    }
}

/// Awaitables; `co_await engine::WaitSeconds(2.0f)`.
inline PhaseWait NextFrame() {
    return {WaitRequest::Kind::NextFrame};
}
inline WaitRequest WaitSeconds(float seconds) {
    return {WaitRequest::Kind::Seconds, seconds, {}, {}};
}
inline PhaseWait EndOfFrame() {
    return {WaitRequest::Kind::EndOfFrame};
}
inline PhaseWait NextFixedStep() {
    return {WaitRequest::Kind::FixedStep};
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
    [[nodiscard]] const WaitRequest& CurrentWait() const;
    [[nodiscard]] std::exception_ptr Error() const { return *error_; }

private:
    friend class Task;
    friend class TaskScheduler;

    // One step of the coroutine whose promise holds `wait` and `error`: the scheduler steps
    // through these directly, so that a step reads no more memory than the coroutine's own.
    static bool Resume(std::coroutine_handle<> handle, const WaitRequest*& wait, std::exception_ptr& error) {
        if (!handle || handle.done())
            return false;
        // The request goes with the await's expression once the task resumes.
        wait = nullptr;
        handle.resume();
        if (handle.done()) {
            if (error)
                std::rethrow_exception(error);
            return false;
        }
        return true;
    }

    std::coroutine_handle<> handle_;
    const WaitRequest** wait_ = nullptr;
    std::exception_ptr* error_ = nullptr;
    bool running_ = false;
};

class Task {
public:
    struct promise_type {
        // The request of the await the task is stopped at, kept by that await's own expression
        // (which lasts while the task waits), so that the frame holds one request, not copies.
        // Null while the task runs.
        const WaitRequest* wait = nullptr;
        std::exception_ptr error;

        // Frames of tasks made together lie together: a frame resuming thousands reads them in a row.
        static void* operator new(std::size_t size) {
            return SizeClassPool::Allocate(size, SizeClassPool::Arena::TaskFrames);
        }
        static void operator delete(void* frame, std::size_t size) noexcept {
            SizeClassPool::Free(frame, size, SizeClassPool::Arena::TaskFrames);
        }

        Task get_return_object();
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        /// A request for another task (`AsWait`) rethrows that task's failure on resuming.
        auto await_transform(WaitRequest&& request);
        /// Points at the shared request of its kind.
        auto await_transform(PhaseWait wait);
        /// A request kept elsewhere (another task's `CurrentWait()`) is copied for the wait.
        auto await_transform(const WaitRequest& request);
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
// Suspends always, leaving the request where the scheduler reads it; on resuming, passes on the
// failure of the task the request named, if any.
struct RequestAwaiter {
    const WaitRequest* request;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Task::promise_type> task) const noexcept {
        task.promise().wait = request;
    }
    void await_resume() const {
        const auto& awaited = request->task;
        if (request->kind == WaitRequest::Kind::Task && awaited && awaited->Done() && awaited->Error())
            std::rethrow_exception(awaited->Error());
    }
};
// Over a request that outlives every task, that names no task.
struct SharedRequestAwaiter {
    const WaitRequest* request;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Task::promise_type> task) const noexcept {
        task.promise().wait = request;
    }
    void await_resume() const noexcept {}
};
// The same over a copy of its own.
struct CopiedRequestAwaiter {
    WaitRequest request;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Task::promise_type> task) const noexcept {
        task.promise().wait = &request;
    }
    void await_resume() const { RequestAwaiter{&request}.await_resume(); }
};
}  // namespace detail

// The request is a temporary of the co_await expression: it lives until the task resumes.
inline auto Task::promise_type::await_transform(WaitRequest&& request) {
    return detail::RequestAwaiter{&request};
}

inline auto Task::promise_type::await_transform(PhaseWait wait) {
    return detail::SharedRequestAwaiter{&wait.Shared()};
}

inline auto Task::promise_type::await_transform(const WaitRequest& request) {
    return detail::CopiedRequestAwaiter{request};
}

inline auto Task::promise_type::await_transform(Task task) {
    struct Awaiter {
        WaitRequest request;  // names the awaited task's frame
        bool await_ready() const noexcept { return !request.task || request.task->Done(); }
        void await_suspend(std::coroutine_handle<promise_type> self) const noexcept {
            self.promise().wait = &request;
        }
        void await_resume() const {
            if (request.task && request.task->Error())
                std::rethrow_exception(request.task->Error());
        }
    };
    return Awaiter{task.AsWait()};
}

}  // namespace engine
