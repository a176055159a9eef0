#include "engine/time/Task.h"

#include <cassert>
#include <cstddef>

namespace engine {
namespace {

// The shared frame and its count come from the pool of coroutine frames, so that making a task
// allocates nothing once the pool has blocks to spare.
template <class T>
struct PooledFrameAllocator {
    using value_type = T;
    PooledFrameAllocator() = default;
    template <class U>
    PooledFrameAllocator(const PooledFrameAllocator<U>& /*other*/) noexcept {
    }  // NOLINT(google-explicit-constructor)
    T* allocate(std::size_t n) {
        return static_cast<T*>(SizeClassPool::Allocate(n * sizeof(T), SizeClassPool::Arena::TaskFrames));
    }
    void deallocate(T* block, std::size_t n) noexcept {
        SizeClassPool::Free(block, n * sizeof(T), SizeClassPool::Arena::TaskFrames);
    }
    template <class U>
    bool operator==(const PooledFrameAllocator<U>& /*other*/) const noexcept {
        return true;
    }
};

}  // namespace

Task Task::promise_type::get_return_object() {
    auto handle = std::coroutine_handle<promise_type>::from_promise(*this);
    auto frame = std::allocate_shared<TaskFrame>(PooledFrameAllocator<TaskFrame>{}, handle);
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
