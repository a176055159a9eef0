#pragma once
// The named timed calls of components (Component::Invoke and its kin). Timers wait in a heap by
// due time and are indexed by their component, so a frame costs what is due and cancelling or
// asking by name costs what that component has. Due calls fire in the order they were made, each
// at most once a frame; a call made or rescheduled while firing waits for the next frame.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class Component;

class TimerQueue {
public:
    /// Runs one due call on behalf of its component (the world guards it).
    using Fire = std::function<void(Component&, const std::function<void()>&)>;

    /// Once at `due`, or every `rate` seconds from then when `rate` > 0.
    void Add(Component& owner, std::string name, double due, float rate, std::function<void()> call);
    void Cancel(const Component& owner, std::string_view name);
    void CancelAll(const Component& owner);
    [[nodiscard]] bool IsPending(const Component& owner, std::string_view name) const;
    [[nodiscard]] size_t Count() const { return timers_.size(); }

    /// Fires every call due at `now`.
    void Run(double now, const Fire& fire);

private:
    struct Timer {
        Component* owner = nullptr;
        std::weak_ptr<const void> life;
        std::string name;
        double due = 0.0;
        float rate = 0.0f;
        std::function<void()> call;
        bool cancelled = false;
        bool firing = false;
    };
    using Due = std::pair<double, std::uint64_t>;

    void Schedule(std::uint64_t id, double due);
    void Remove(std::uint64_t id);

    std::unordered_map<std::uint64_t, Timer> timers_;
    std::unordered_map<const Component*, std::vector<std::uint64_t>> byOwner_;
    std::vector<Due> heap_;  // min-heap; entries of removed timers are skipped when they come up
    std::vector<std::uint64_t> later_;
    std::uint64_t nextId_ = 1;
    bool running_ = false;
};

}  // namespace engine
