#pragma once
// The named timed calls of components (Component::Invoke and its kin). Timers wait in a heap by
// due time and are indexed by their component, so a frame costs what is due and cancelling or
// asking by name costs what that component has. Due calls fire in the order they were made, each
// at most once a frame; a call made or rescheduled while firing waits for the next frame.
// Timers live in reused slots and keep their owner's index while it lives, so the timed calls a
// level makes many times a second (an effect's return to its pool) cost no allocation; the index
// entries of owners that are gone serve the next new owners.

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
    void Add(Component& owner, std::string_view name, double due, float rate, std::function<void()> call);
    void Cancel(const Component& owner, std::string_view name);
    void CancelAll(const Component& owner);
    [[nodiscard]] bool IsPending(const Component& owner, std::string_view name) const;
    [[nodiscard]] size_t Count() const { return live_; }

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
        std::uint64_t serial = 0;  // order of making
        std::uint32_t generation = 0;
        bool used = false;
        bool cancelled = false;
        bool firing = false;
    };
    struct Owned {
        std::weak_ptr<const void> life;
        std::vector<std::uint64_t> ids;
    };
    using Due = std::pair<double, std::uint64_t>;

    /// The live timer of an id; null once removed (its slot may hold a newer timer).
    Timer* Find(std::uint64_t id);
    const Timer* Find(std::uint64_t id) const;
    void Schedule(std::uint64_t id, double due);
    void Remove(std::uint64_t id);
    using Owners = std::unordered_map<const Component*, Owned>;
    /// Drops the index entries of owners that are gone and have no timers left.
    void PruneOwners();
    /// Takes an owner's entry out of the index, keeping it for a later owner.
    void DropOwner(Owners::iterator entry);
    /// The owner's entry, made (from a kept one when there is one) if it has none.
    Owned& OwnerEntry(const Component& owner);

    std::vector<Timer> slots_;
    std::vector<std::uint32_t> freeSlots_;
    size_t live_ = 0;
    Owners byOwner_;
    std::vector<Owners::node_type> spareOwners_;
    std::vector<Due> heap_;  // min-heap; entries of removed timers are skipped when they come up
    std::vector<std::uint64_t> later_;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> due_;  // (serial, id), reused each frame
    std::uint64_t nextSerial_ = 1;
    bool running_ = false;
};

}  // namespace engine
