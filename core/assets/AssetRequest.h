#pragma once
// The result of an asynchronous lookup, filled on a later frame. A task waits for it with
// `co_await request.Wait();` and then reads Result(), which rethrows a failure of the load.

#include "engine/time/Task.h"

#include <exception>
#include <memory>
#include <utility>

namespace tarnwell::core {

template <class T>
class AssetRequest {
public:
    struct State {
        bool done = false;
        T value{};
        std::exception_ptr error;
    };

    AssetRequest() : state_(std::make_shared<State>()) {}

    [[nodiscard]] bool IsDone() const { return state_->done; }
    /// The value once done (empty before); rethrows the load's failure.
    [[nodiscard]] const T& Result() const {
        if (state_->error)
            std::rethrow_exception(state_->error);
        return state_->value;
    }
    [[nodiscard]] engine::WaitRequest Wait() const {
        return engine::WaitUntil([state = state_] { return state->done; });
    }

    /// For the lookup that fills it.
    void Complete(T value) {
        state_->value = std::move(value);
        state_->done = true;
    }
    void Fail(std::exception_ptr error) {
        state_->error = std::move(error);
        state_->done = true;
    }

private:
    std::shared_ptr<State> state_;
};

}  // namespace tarnwell::core
