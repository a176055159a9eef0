// The follow step moves only while there is somewhere to go: in a frame where the target moved, or
// while the camera is still short of target + offset. Moving only in frames where the target moved
// would leave the camera stopped short whenever the target stops.

#include "feedback/CameraTopDown.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace tarnwell::feedback {
namespace {

// Closer than this the camera is there: a tenth of a millimetre.
constexpr float kArrived = 1e-4f;

}  // namespace

void CameraTopDown::SetConfig(const glm::vec3& spawn, const glm::vec3& offSet, const glm::vec3& euler,
                              float fov, bool follow, bool look) {
    spawnPosition = spawn;
    offset = offSet;
    rotation = euler;
    fieldOfView = fov;
    followTarget = follow;
    lookatTarget = look;
}

void CameraTopDown::Init(engine::GameObject& target, engine::Camera& /*camera*/) {
    engine::Transform& own = GetTransform();
    if (spawnPosition != glm::vec3(0.0f)) {
        own.SetPosition(spawnPosition);
    } else {
        target_ = &target;
        cachePlayerPosition_ = target.GetTransform().Position();
        own.SetPosition(cachePlayerPosition_ + offset);
        own.SetEulerAngles(rotation);
    }
    if (auto* camera = Owner().GetComponent<engine::Camera>())
        camera->SetFieldOfView(fieldOfView);
}

void CameraTopDown::FollowStep(const glm::vec3& targetPosition) {
    engine::Transform& own = GetTransform();
    const glm::vec3 desired = targetPosition + offset;
    if (targetPosition == cachePlayerPosition_ && glm::distance(own.Position(), desired) <= kArrived)
        return;
    cachePlayerPosition_ = targetPosition;
    const float factor = std::min(smoothing * GetWorld().GetClock().DeltaTime(), 1.0f);
    glm::vec3 next = glm::mix(own.Position(), desired, factor);
    if (glm::distance(next, desired) <= kArrived)
        next = desired;
    own.SetPosition(next);
}

void CameraTopDown::LateUpdate() {
    engine::GameObject* target = target_.Get();
    if (followTarget && target != nullptr)
        FollowStep(target->GetTransform().Position());
    if (lookatTarget && target != nullptr) {
        GetTransform().LookAt(target->GetTransform().Position());
    } else {
        GetTransform().SetEulerAngles(rotation);
    }
}

}  // namespace tarnwell::feedback
