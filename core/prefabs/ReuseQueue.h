#pragma once
// A first-in first-out queue over one vector that keeps its storage. The object pool files and
// hands out objects many times a second; a deque would take and free a block every few dozen
// entries, this allocates nothing once it has grown to the largest length it has held.

#include <cstddef>
#include <utility>
#include <vector>

namespace tarnwell::core {

template <class T>
class ReuseQueue {
public:
    [[nodiscard]] bool empty() const { return head_ == items_.size(); }
    [[nodiscard]] std::size_t size() const { return items_.size() - head_; }
    /// The oldest entry; the queue must not be empty.
    [[nodiscard]] T& front() { return items_[head_]; }

    void push_back(T item) {
        // Full with taken entries in front: move the live ones down rather than grow.
        if (head_ > 0 && items_.size() == items_.capacity()) {
            items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(head_));
            head_ = 0;
        }
        items_.push_back(std::move(item));
    }

    /// Drops the oldest entry; the queue must not be empty.
    void pop_front() {
        items_[head_] = T{};  // lets go of what the entry holds now, not at the next compaction
        if (++head_ == items_.size()) {
            items_.clear();
            head_ = 0;
        }
    }

private:
    std::vector<T> items_;
    std::size_t head_ = 0;  // entries before it are taken
};

}  // namespace tarnwell::core
