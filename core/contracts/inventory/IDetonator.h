#pragma once
// What sets a charge off.

namespace tarnwell::core {

class IExplosive;

class IDetonator {
public:
    virtual ~IDetonator() = default;

    /// Arms the detonator with `explosive`; arming again does not restart it.
    virtual void Detonate(IExplosive& explosive) = 0;
};

}  // namespace tarnwell::core
