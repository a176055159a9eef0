/*
 * Holds handlers until Deliver runs them in the order they were posted.
 */
#include "engine/services/CompletionQueue.h"

#include "engine/log/Log.h"

#include <exception>

namespace engine {

void CompletionQueue::Post(std::function<void()> completion) {
    pending_.push_back(std::move(completion));
}

void CompletionQueue::Deliver() {
    delivering_.clear();
    // Handlers may call Post while the loop runs; it then grows pending_, not the vector being
    // iterated.
    delivering_.swap(pending_);
    for (auto& completion : delivering_) {
        try {
            completion();
        } catch (const std::exception& e) {
            Log::Error("A platform service's completion handler failed: {0}", e.what());
        }
    }
    delivering_.clear();
}

}  // namespace engine
