#pragma once
// A flat list of components in creation order that one phase (or one type) walks. Removal
// leaves a hole the walkers skip, so a walk may go on while components die; holes are swept at
// points where nothing walks, once they are a quarter of the list, so a death costs O(1) on
// average.

#include "engine/scene/Component.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class ComponentList {
public:
    explicit ComponentList(Component::ListSlot slot) : slot_(slot) {}

    /// Entries, holes (null) included; walk with an index.
    [[nodiscard]] std::size_t Size() const { return items_.size(); }
    [[nodiscard]] Component* At(std::size_t index) const { return items_[index]; }
    [[nodiscard]] std::size_t Live() const { return items_.size() - holes_; }
    [[nodiscard]] bool Holds(const Component& c) const { return c.slots_[slot_] != Component::kNotListed; }

    void Add(Component& c) {
        c.slots_[slot_] = static_cast<std::uint32_t>(items_.size());
        items_.push_back(&c);
    }
    void Remove(Component& c) {
        const std::uint32_t at = c.slots_[slot_];
        if (at == Component::kNotListed)
            return;
        items_[at] = nullptr;
        c.slots_[slot_] = Component::kNotListed;
        ++holes_;
    }
    /// Sweeps the holes when they are many, or always with `force`; only where nothing walks.
    void Sweep(bool force = false) {
        if (holes_ == 0 || (!force && holes_ * 4 < items_.size()))
            return;
        std::size_t kept = 0;
        for (Component* c : items_) {
            if (c == nullptr)
                continue;
            c->slots_[slot_] = static_cast<std::uint32_t>(kept);
            items_[kept++] = c;
        }
        items_.resize(kept);
        holes_ = 0;
    }
    /// Moves every entry into `out` (cleared first; in order, holes dropped), leaving the list empty.
    void TakeAll(std::vector<Component*>& out) {
        out.clear();
        out.reserve(Live());
        for (Component* c : items_) {
            if (c == nullptr)
                continue;
            c->slots_[slot_] = Component::kNotListed;
            out.push_back(c);
        }
        items_.clear();
        holes_ = 0;
    }

private:
    Component::ListSlot slot_;
    std::vector<Component*> items_;
    std::size_t holes_ = 0;
};

}  // namespace engine
