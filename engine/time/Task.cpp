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

bool TaskFrame::Step() {
    if (Done())
        return false;
    // A task that resumes itself (directly or through a nested await) is a logic error.
    assert(!running_ && "task resumed from inside its own step");
    running_ = true;
    *wait_ = WaitRequest{};
    handle_.resume();
    running_ = false;
    if (handle_.done()) {
        if (*error_)
            std::rethrow_exception(*error_);
        return false;
    }
    return true;
}

}  // namespace engine
