#include "engine/cameras/VirtualCamera.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <numbers>

namespace engine {

glm::vec3 VirtualCamera::Noise(float dt) {
    const float amplitude = noiseAmplitude * amplitudeGain;
    if (amplitude == 0.0f)
        return glm::vec3(0.0f);
    noisePhase_ = std::fmod(noisePhase_ + dt * noiseFrequency * frequencyGain, 1000.0f);
    const float turn = noisePhase_ * 2.0f * std::numbers::pi_v<float>;
    // Three sines out of step, so the shake has no single direction.
    return amplitude *
           glm::vec3(std::sin(turn), std::sin(turn * 1.31f + 1.7f), std::sin(turn * 0.77f + 0.4f));
}

CameraState VirtualCamera::UpdateCameraState(float dt) {
    Transform& transform = GetTransform();
    glm::vec3 position = transform.Position();
    if (const Transform* follow = Follow()) {
        const glm::vec3 desired = follow->Position() + followOffset;
        if (!followed_ || damping <= 0.0f) {
            followed_ = desired;
        } else {
            followed_ = glm::mix(*followed_, desired, 1.0f - std::exp(-dt / damping));
        }
        position = *followed_;
    }
    transform.SetPosition(position + Noise(dt));
    if (const Transform* lookAt = LookAt()) {
        transform.LookAt(lookAt->Position() + lookAtOffset);
        if (const float turn = ScreenTurn(); turn != 0.0f)
            transform.SetRotation(transform.Rotation() * glm::angleAxis(turn, glm::vec3(0.0f, 1.0f, 0.0f)));
    }
    return {transform.Position(), transform.Rotation()};
}

float VirtualCamera::ScreenTurn() const {
    if (screenX == 0.5f)
        return 0.0f;
    const Camera* lens = Owner().GetComponentInParent<Camera>();
    if (lens == nullptr || lens->Orthographic())
        return 0.0f;
    // A point at angle a right of the view's axis shows at tan(a) / tan(half the horizontal view)
    // of the half width; turning right by t moves the aimed point to the angle -t.
    const float halfWidth = std::tan(glm::radians(lens->FieldOfView()) * 0.5f) * lens->Aspect();
    return -std::atan((2.0f * screenX - 1.0f) * halfWidth);
}

}  // namespace engine
