#include "engine/time/Task.h"

#include <cassert>

namespace engine {

Task Task::promise_type::get_return_object() {
    auto handle = std::coroutine_handle<promise_type>::from_promise(*this);
    auto frame = std::make_shared<TaskFrame>(handle);
    frame->wait_ = &wait;
    frame->error_ = &error;
    return Task(std::move(frame));
}

TaskFrame::~TaskFrame() {
    if (handle_)
        handle_.destroy();
}

bool TaskFrame::Done() const {
    return !handle_ || handle_.done();
}

const WaitRequest& TaskFrame::CurrentWait() const {
    static const WaitRequest kNone{};  // a task not stopped at an await waits for nothing
    return *wait_ != nullptr ? **wait_ : kNone;
}

bool TaskFrame::Resume(std::coroutine_handle<> handle, const WaitRequest*& wait, std::exception_ptr& error) {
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

bool TaskFrame::Step() {
    if (Done())
        return false;
    // A task that resumes itself (directly or through a nested await) is a logic error.
    assert(!running_ && "task resumed from inside its own step");
    running_ = true;
    struct Leave {
        bool& running;
        ~Leave() { running = false; }
    } leave{running_};
    return Resume(handle_, *wait_, *error_);
}

}  // namespace engine
