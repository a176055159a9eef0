#pragma once
// The base of scene objects and components: a liveness token that handles watch. Their memory
// comes from the size-class pool, so that objects made together are walked together.

#include "engine/time/SizeClassPool.h"

#include <cstddef>
#include <memory>

namespace engine {

namespace detail {
// Puts a life token's shared block in the pool beside the objects, so that making an object
// costs no trip to the general heap for it.
template <class T>
struct LifeAllocator {
    using value_type = T;
    LifeAllocator() = default;
    template <class U>
    LifeAllocator(const LifeAllocator<U>&) noexcept {}  // NOLINT(google-explicit-constructor)
    T* allocate(std::size_t n) {
        return static_cast<T*>(SizeClassPool::Allocate(n * sizeof(T), SizeClassPool::Arena::SceneObjects));
    }
    void deallocate(T* p, std::size_t n) noexcept {
        SizeClassPool::Free(p, n * sizeof(T), SizeClassPool::Arena::SceneObjects);
    }
    template <class U>
    bool operator==(const LifeAllocator<U>&) const noexcept {
        return true;
    }
};
}  // namespace detail

class Object : public PooledAllocation {
public:
    Object() : life_(std::allocate_shared<char>(detail::LifeAllocator<char>{}, 0)) {}
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// False once destroyed (the object may still be in memory until the end of the frame).
    [[nodiscard]] bool Alive() const { return life_ != nullptr; }
    /// Expires when the object is destroyed; tasks and timers bind to it.
    [[nodiscard]] std::weak_ptr<const void> LifeToken() const { return life_; }
    [[nodiscard]] const std::shared_ptr<const void>& Life() const { return life_; }

protected:
    void EndLife() { life_.reset(); }

private:
    friend class World;
    std::shared_ptr<const void> life_;
};

}  // namespace engine
