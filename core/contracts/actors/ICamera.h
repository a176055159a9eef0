#pragma once
// A camera rig as composition configures it.

#include <glm/vec3.hpp>

namespace tarnwell::core {

class ICamera {
public:
    virtual ~ICamera() = default;

    /// Where the rig starts, its offset from what it follows, its Euler rotation in degrees, its
    /// field of view in degrees, and whether it follows and looks at its target.
    virtual void SetConfig(const glm::vec3& spawnPosition, const glm::vec3& offSet, const glm::vec3& rotation,
                           float fieldOfView, bool followTarget, bool lookTarget) = 0;
};

}  // namespace tarnwell::core
