#pragma once
// Where a virtual camera wants the real camera to be.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

struct CameraState {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};

    /// From a towards b by t (0 to 1): positions linearly, rotations along the shorter arc.
    [[nodiscard]] static CameraState Blend(const CameraState& a, const CameraState& b, float t) {
        return {glm::mix(a.position, b.position, t), glm::slerp(a.rotation, b.rotation, t)};
    }
};

}  // namespace engine
