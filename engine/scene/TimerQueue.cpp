#include "engine/scene/TimerQueue.h"

#include "engine/scene/Component.h"

#include <algorithm>
#include <functional>

namespace engine {
namespace {
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

void TimerQueue::Add(Component& owner, std::string name, double due, float rate, std::function<void()> call) {
    const std::uint64_t id = nextId_++;
    Timer& t = timers_[id];
    t.owner = &owner;
    t.life = owner.LifeToken();
    t.name = std::move(name);
    t.due = due;
    t.rate = rate;
    t.call = std::move(call);
    byOwner_[&owner].push_back(id);
    if (running_) {
        later_.push_back(id);
    } else {
        Schedule(id, due);
    }
}

void TimerQueue::Schedule(std::uint64_t id, double due) {
    heap_.emplace_back(due, id);
    std::push_heap(heap_.begin(), heap_.end(), std::greater<>());
}

void TimerQueue::Remove(std::uint64_t id) {
    auto found = timers_.find(id);
    if (found == timers_.end())
        return;
    Timer& t = found->second;
    if (t.firing) {
        t.cancelled = true;  // removed once its call returns
        return;
    }
    auto owned = byOwner_.find(t.owner);
    if (owned != byOwner_.end()) {
        std::erase(owned->second, id);
        if (owned->second.empty())
            byOwner_.erase(owned);
    }
    timers_.erase(found);
    // Cancelled timers far in the future would pile up in the heap: rebuild it now and then.
    if (heap_.size() > 2 * timers_.size() + 64 && !running_) {
        std::erase_if(heap_, [this](const Due& d) { return !timers_.contains(d.second); });
        std::make_heap(heap_.begin(), heap_.end(), std::greater<>());
    }
}

void TimerQueue::Cancel(const Component& owner, std::string_view name) {
    auto owned = byOwner_.find(&owner);
    if (owned == byOwner_.end())
        return;
    const std::vector<std::uint64_t> ids = owned->second;  // Remove edits the index
    for (std::uint64_t id : ids) {
        if (timers_.at(id).name == name)
            Remove(id);
    }
}

void TimerQueue::CancelAll(const Component& owner) {
    auto owned = byOwner_.find(&owner);
    if (owned == byOwner_.end())
        return;
    const std::vector<std::uint64_t> ids = owned->second;
    for (std::uint64_t id : ids) Remove(id);
}

bool TimerQueue::IsPending(const Component& owner, std::string_view name) const {
    auto owned = byOwner_.find(&owner);
    if (owned == byOwner_.end())
        return false;
    return std::any_of(owned->second.begin(), owned->second.end(), [&](std::uint64_t id) {
        const Timer& t = timers_.at(id);
        return !t.cancelled && t.name == name && !t.life.expired();
    });
}

void TimerQueue::Run(double now, const Fire& fire) {
    std::vector<std::uint64_t> due;
    while (!heap_.empty() && heap_.front().first <= now + kTimeEpsilon) {
        std::pop_heap(heap_.begin(), heap_.end(), std::greater<>());
        const std::uint64_t id = heap_.back().second;
        heap_.pop_back();
        if (timers_.contains(id))
            due.push_back(id);
    }
    std::sort(due.begin(), due.end());  // the order they were made
    running_ = true;
    for (std::uint64_t id : due) {
        auto found = timers_.find(id);
        if (found == timers_.end())
            continue;  // cancelled by an earlier call
        Timer& t = found->second;
        if (t.cancelled || t.life.expired()) {
            Remove(id);
            continue;
        }
        const bool repeats = t.rate > 0.0f;
        if (repeats) {
            t.due += t.rate;
        } else {
            t.cancelled = true;  // no longer pending, even inside its own call
        }
        // Moved out, not copied: the call may cancel its own timer.
        std::function<void()> call = std::move(t.call);
        t.firing = true;
        fire(*t.owner, call);
        Timer& after = timers_.at(id);  // references survive insertions
        after.firing = false;
        if (!repeats || after.cancelled) {
            Remove(id);
            continue;
        }
        after.call = std::move(call);
        later_.push_back(id);
    }
    running_ = false;
    for (std::uint64_t id : later_) {
        if (auto found = timers_.find(id); found != timers_.end())
            Schedule(id, found->second.due);
    }
    later_.clear();
}

}  // namespace engine
