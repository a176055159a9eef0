#pragma once
// A virtual camera: it stands at its follow target plus a world offset, reached with exponential
// damping (0: at once), and turns to face its look-at target; without targets it keeps its own
// pose. Noise shakes the position by noiseAmplitude * amplitudeGain at noiseFrequency *
// frequencyGain cycles a second; the gains are what camera effects turn up and down.
//
// Framing: the camera aims at its look-at target raised by lookAtOffset (world units), then turns
// about its own up axis so that the aimed point stands at screenX of the picture's width (0 left,
// 0.5 middle, 1 right). The turn needs the lens: the camera on its object or the nearest above it.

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
    glm::vec3 lookAtOffset{0.0f};
    float screenX = 0.5f;

    CameraState UpdateCameraState(float dt) override;
    void Reset() override { followed_.reset(); }

private:
    [[nodiscard]] glm::vec3 Noise(float dt);
    /// Radians to turn right so that the aimed point stands at screenX; 0 without a perspective lens.
    [[nodiscard]] float ScreenTurn() const;

    std::optional<glm::vec3> followed_;  // the damped follow point
    float noisePhase_ = 0.0f;
};

}  // namespace engine
