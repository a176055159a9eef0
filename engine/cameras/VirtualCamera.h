#pragma once
// A virtual camera: it stands at its follow target plus a world offset, reached with exponential
// damping (0: at once), and turns to face its look-at target; without targets it keeps its own
// pose. Noise shakes the position by noiseAmplitude * amplitudeGain at noiseFrequency *
// frequencyGain cycles a second; the gains are what camera effects turn up and down.

#include "engine/cameras/VirtualCameraBase.h"

#include <optional>

namespace engine {

class VirtualCamera final : public VirtualCameraBase {
public:
    glm::vec3 followOffset{0.0f, 10.0f, -10.0f};
    /// Seconds to close about two thirds of the way to the follow point; 0 follows at once.
    float damping = 0.0f;
    /// World units and cycles a second at gains of 1.
    float noiseAmplitude = 0.0f;
    float noiseFrequency = 0.0f;
    float amplitudeGain = 0.0f;
    float frequencyGain = 1.0f;

    CameraState UpdateCameraState(float dt) override;
    void Reset() override { followed_.reset(); }

private:
    [[nodiscard]] glm::vec3 Noise(float dt);

    std::optional<glm::vec3> followed_;  // the damped follow point
    float noisePhase_ = 0.0f;
};

}  // namespace engine
