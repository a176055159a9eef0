#include "engine/scene/TimerQueue.h"

#include "engine/scene/Component.h"

#include <algorithm>
#include <functional>
#include <iterator>

namespace engine {
namespace {
constexpr double kTimeEpsilon = 1e-6;
// Entries kept for new owners; more would only hold memory after a mass destruction.
constexpr size_t kSpareOwners = 256;
constexpr size_t kNameRoom = 47;

constexpr std::uint32_t SlotOf(std::uint64_t id) {
    return static_cast<std::uint32_t>(id & 0xffffffffu);
}
constexpr std::uint32_t GenerationOf(std::uint64_t id) {
    return static_cast<std::uint32_t>(id >> 32);
}
}  // namespace

TimerQueue::Timer* TimerQueue::Find(std::uint64_t id) {
    const std::uint32_t slot = SlotOf(id);
    if (slot >= slots_.size())
        return nullptr;
    Timer& t = slots_[slot];
    return t.used && t.generation == GenerationOf(id) ? &t : nullptr;
}

const TimerQueue::Timer* TimerQueue::Find(std::uint64_t id) const {
    return const_cast<TimerQueue*>(this)->Find(id);
}

void TimerQueue::Add(Component& owner, std::string_view name, double due, float rate,
                     std::function<void()> call) {
    std::uint32_t slot = 0;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
        // Room for the names components give their calls: a reused slot then never allocates one.
        slots_.back().name.reserve(kNameRoom);
        // And room to free every slot without growing the list when the timers fire.
        if (freeSlots_.capacity() < slots_.size())
            freeSlots_.reserve(2 * slots_.size());
    }
    Timer& t = slots_[slot];
    ++t.generation;
    const std::uint64_t id = (static_cast<std::uint64_t>(t.generation) << 32) | slot;
    t.owner = &owner;
    t.life = owner.LifeToken();
    t.name.assign(name);  // keeps the slot's buffer
    t.due = due;
    t.rate = rate;
    t.call = std::move(call);
    t.serial = nextSerial_++;
    t.used = true;
    t.cancelled = false;
    t.firing = false;
    ++live_;
    Owned& owned = OwnerEntry(owner);
    if (owned.ids.empty())
        owned.life = t.life;  // the slot of a gone owner can come back with a new one
    owned.ids.push_back(id);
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
    Timer* t = Find(id);
    if (t == nullptr)
        return;
    if (t->firing) {
        t->cancelled = true;  // removed once its call returns
        return;
    }
    auto owned = byOwner_.find(t->owner);
    if (owned != byOwner_.end()) {
        std::erase(owned->second.ids, id);
        // A living owner keeps its entry for its next timer; a gone one's goes now.
        if (owned->second.ids.empty() && owned->second.life.expired())
            DropOwner(owned);
    }
    t->used = false;
    t->owner = nullptr;
    t->life.reset();
    t->call = nullptr;
    freeSlots_.push_back(SlotOf(id));
    --live_;
    // Cancelled timers far in the future would pile up in the heap: rebuild it now and then.
    if (heap_.size() > 2 * live_ + 64 && !running_) {
        std::erase_if(heap_, [this](const Due& d) { return Find(d.second) == nullptr; });
        std::make_heap(heap_.begin(), heap_.end(), std::greater<>());
        PruneOwners();
    }
}

void TimerQueue::PruneOwners() {
    for (auto entry = byOwner_.begin(); entry != byOwner_.end();) {
        auto next = std::next(entry);
        if (entry->second.ids.empty() && entry->second.life.expired())
            DropOwner(entry);
        entry = next;
    }
}

void TimerQueue::DropOwner(Owners::iterator entry) {
    if (spareOwners_.size() >= kSpareOwners) {
        byOwner_.erase(entry);
        return;
    }
    Owners::node_type node = byOwner_.extract(entry);
    node.mapped().life.reset();
    node.mapped().ids.clear();  // keeps its storage
    spareOwners_.push_back(std::move(node));
}

TimerQueue::Owned& TimerQueue::OwnerEntry(const Component& owner) {
    if (auto found = byOwner_.find(&owner); found != byOwner_.end())
        return found->second;
    if (spareOwners_.empty())
        return byOwner_[&owner];
    Owners::node_type node = std::move(spareOwners_.back());
    spareOwners_.pop_back();
    node.key() = &owner;
    return byOwner_.insert(std::move(node)).position->second;
}

void TimerQueue::Cancel(const Component& owner, std::string_view name) {
    auto owned = byOwner_.find(&owner);
    if (owned == byOwner_.end())
        return;
    // Backwards, looked up again after each removal: Remove edits the list and may drop it.
    for (size_t i = owned->second.ids.size(); i-- > 0;) {
        owned = byOwner_.find(&owner);
        if (owned == byOwner_.end())
            return;
        const std::vector<std::uint64_t>& ids = owned->second.ids;
        if (i >= ids.size())
            continue;
        const std::uint64_t id = ids[i];
        const Timer* t = Find(id);
        if (t != nullptr && t->name == name)
            Remove(id);
    }
}

void TimerQueue::CancelAll(const Component& owner) {
    auto owned = byOwner_.find(&owner);
    if (owned == byOwner_.end())
        return;
    const std::vector<std::uint64_t> ids = owned->second.ids;
    for (std::uint64_t id : ids) Remove(id);
}

bool TimerQueue::IsPending(const Component& owner, std::string_view name) const {
    auto owned = byOwner_.find(&owner);
    if (owned == byOwner_.end())
        return false;
    return std::any_of(owned->second.ids.begin(), owned->second.ids.end(), [&](std::uint64_t id) {
        const Timer* t = Find(id);
        return t != nullptr && !t->cancelled && t->name == name && !t->life.expired();
    });
}

void TimerQueue::Run(double now, const Fire& fire) {
    due_.clear();
    while (!heap_.empty() && heap_.front().first <= now + kTimeEpsilon) {
        std::pop_heap(heap_.begin(), heap_.end(), std::greater<>());
        const std::uint64_t id = heap_.back().second;
        heap_.pop_back();
        if (const Timer* t = Find(id))
            due_.emplace_back(t->serial, id);
    }
    std::sort(due_.begin(), due_.end());  // the order they were made
    running_ = true;
    // Indexed: a call may make timers, which never join this frame's list.
    for (size_t i = 0; i < due_.size(); ++i) {
        const std::uint64_t id = due_[i].second;
        Timer* t = Find(id);
        if (t == nullptr)
            continue;  // cancelled by an earlier call
        if (t->cancelled || t->life.expired()) {
            Remove(id);
            continue;
        }
        const bool repeats = t->rate > 0.0f;
        if (repeats) {
            t->due += t->rate;
        } else {
            t->cancelled = true;  // no longer pending, even inside its own call
        }
        // Moved out, not copied: the call may cancel its own timer.
        std::function<void()> call = std::move(t->call);
        t->firing = true;
        fire(*t->owner, call);
        Timer* after = Find(id);  // the call may have added timers and moved the slots
        after->firing = false;
        if (!repeats || after->cancelled) {
            Remove(id);
            continue;
        }
        after->call = std::move(call);
        later_.push_back(id);
    }
    running_ = false;
    for (std::uint64_t id : later_) {
        if (const Timer* t = Find(id))
            Schedule(id, t->due);
    }
    later_.clear();
}

}  // namespace engine
