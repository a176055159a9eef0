#pragma once
// The level camera's shakes and its turn to the speaker of a conversation. A marker: the driver
// works from its events alone and nothing calls it.

namespace tarnwell::core {

class ICameraEffectsDriver {
public:
    virtual ~ICameraEffectsDriver() = default;
};

}  // namespace tarnwell::core
