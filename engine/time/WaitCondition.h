#pragma once
// The condition of a `WaitUntil`: any callable returning bool, kept in place (up to 32 bytes of
// captures aligned as pointers are, others once on the heap), so that waiting on it every frame
// allocates nothing. Small, so that a waiting task's request fits one cache line. An empty
// condition counts as met.

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

class WaitCondition {
public:
    WaitCondition() = default;
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, WaitCondition> &&
             std::is_invocable_r_v<bool, std::decay_t<F>&> && std::is_copy_constructible_v<std::decay_t<F>>)
        WaitCondition(F&& condition) {  // NOLINT(google-explicit-constructor)
        using D = std::decay_t<F>;
        if constexpr (kFitsInPlace<D>) {
            new (storage_) D(std::forward<F>(condition));
            ops_ = &kInPlace<D>;
        } else {
            *reinterpret_cast<D**>(storage_) = new D(std::forward<F>(condition));
            ops_ = &kOnHeap<D>;
        }
    }
    WaitCondition(const WaitCondition& other) : ops_(other.ops_) {
        if (ops_ != nullptr)
            ops_->copy(other.storage_, storage_);
    }
    WaitCondition(WaitCondition&& other) noexcept : ops_(other.ops_) {
        if (ops_ != nullptr)
            ops_->move(other.storage_, storage_);
        other.Clear();
    }
    WaitCondition& operator=(const WaitCondition& other) {
        if (this != &other) {
            WaitCondition copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    WaitCondition& operator=(WaitCondition&& other) noexcept {
        if (this != &other) {
            Clear();
            ops_ = other.ops_;
            if (ops_ != nullptr)
                ops_->move(other.storage_, storage_);
            other.Clear();
        }
        return *this;
    }
    ~WaitCondition() { Clear(); }

    /// True when the condition holds (or there is none).
    [[nodiscard]] bool operator()() const { return ops_ == nullptr || ops_->call(storage_); }
    [[nodiscard]] bool Empty() const { return ops_ == nullptr; }

private:
    static constexpr std::size_t kSize = 32;
    struct Ops {
        bool (*call)(void*);
        void (*copy)(const void* from, void* to);
        void (*move)(void* from, void* to);  // leaves `from` to be destroyed
        void (*destroy)(void*);
    };
    template <class D>
    static constexpr bool kFitsInPlace =
        sizeof(D) <= kSize && alignof(D) <= alignof(void*) && std::is_nothrow_move_constructible_v<D>;
    template <class D>
    static constexpr Ops kInPlace{
        [](void* p) -> bool { return (*static_cast<D*>(p))(); },
        [](const void* from, void* to) { new (to) D(*static_cast<const D*>(from)); },
        [](void* from, void* to) { new (to) D(std::move(*static_cast<D*>(from))); },
        [](void* p) { static_cast<D*>(p)->~D(); },
    };
    template <class D>
    static constexpr Ops kOnHeap{
        [](void* p) -> bool { return (**static_cast<D**>(p))(); },
        [](const void* from, void* to) { *static_cast<D**>(to) = new D(**static_cast<D* const*>(from)); },
        [](void* from, void* to) {
            *static_cast<D**>(to) = *static_cast<D**>(from);
            *static_cast<D**>(from) = nullptr;
        },
        [](void* p) { delete *static_cast<D**>(p); },
    };

    void Clear() {
        if (ops_ != nullptr)
            ops_->destroy(storage_);
        ops_ = nullptr;
    }

    const Ops* ops_ = nullptr;
    alignas(void*) mutable unsigned char storage_[kSize];
};

}  // namespace engine
