#pragma once
// The base of scene objects and components: a liveness token that handles watch. Their memory
// comes from the size-class pool, so that objects made together are walked together.

#include "engine/time/SizeClassPool.h"

#include <memory>

namespace engine {

class Object : public PooledAllocation {
public:
    Object() : life_(std::make_shared<char>(0)) {}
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
