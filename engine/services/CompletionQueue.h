#pragma once
// Completion handlers of the stand-in platform services. A platform answers a request later,
// never inside the call that made it; here every answer waits for the start of the next frame and
// runs on the frame thread. Handlers queued while the queue is delivered wait for the frame after.

#include <functional>
#include <vector>

namespace engine {

class CompletionQueue {
public:
    void Post(std::function<void()> completion);
    /// Runs what was queued before this call, in order. A handler that throws is logged as an
    /// error and the next one runs.
    void Deliver();
    [[nodiscard]] bool Empty() const { return pending_.empty(); }

private:
    std::vector<std::function<void()>> pending_;
    std::vector<std::function<void()>> delivering_;
};

}  // namespace engine
