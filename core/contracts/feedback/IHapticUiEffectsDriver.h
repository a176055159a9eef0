#pragma once
// The interface's vibration on every button click. A marker: the driver works from its events
// alone and nothing calls it.

namespace tarnwell::core {

class IHapticUiEffectsDriver {
public:
    virtual ~IHapticUiEffectsDriver() = default;
};

}  // namespace tarnwell::core
