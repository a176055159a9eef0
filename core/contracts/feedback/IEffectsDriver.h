#pragma once
// The level's particle effects and damage numbers. A marker: the driver works from its events
// alone and nothing calls it.

namespace tarnwell::core {

class IEffectsDriver {
public:
    virtual ~IEffectsDriver() = default;
};

}  // namespace tarnwell::core
