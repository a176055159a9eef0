#pragma once
// The level's vibrations on shots, gestures, hits on the player and pick-ups. A marker: the
// driver works from its events alone and nothing calls it.

namespace tarnwell::core {

class IHapticEffectsDriver {
public:
    virtual ~IHapticEffectsDriver() = default;
};

}  // namespace tarnwell::core
