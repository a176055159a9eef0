#pragma once
// The component of every camera template ("<Name>.camera"), configured in two steps: composition
// calls SetConfig from the template's camera settings when the object is made, and the scene that
// owns the camera calls Init once the object to follow exists. Callers take the first ICamera of
// the camera object. Frame thread only.

#include <glm/vec3.hpp>

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace tarnwell::core {

class ICamera {
public:
    virtual ~ICamera() = default;

    /// Where the rig starts, its offset from what it follows, its Euler rotation in degrees, its
    /// field of view in degrees, and whether it follows and looks at its target.
    virtual void SetConfig(const glm::vec3& spawnPosition, const glm::vec3& offSet, const glm::vec3& rotation,
                           float fieldOfView, bool followTarget, bool lookTarget) = 0;
    /// Starts following target. Every rig works the camera on its own object; camera is the one the
    /// caller made main and is not read.
    virtual void Init(engine::GameObject& target, engine::Camera& camera) = 0;
};

}  // namespace tarnwell::core
