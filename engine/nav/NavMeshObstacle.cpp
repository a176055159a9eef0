/*
 * Describes a box obstacle to the navigation system, which does the carving. Enabling registers it
 * and disabling withdraws it; in between the system asks Unchanged at each step, and only after a
 * change calls MarkSeen and takes a new CurrentPose to compare with the one it applied.
 */
#include "engine/nav/NavMeshObstacle.h"

#include "engine/nav/NavigationSystem.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <cmath>

namespace engine {

NavMeshObstacle::Pose NavMeshObstacle::CurrentPose() const {
    const Transform& t = GetTransform();
    const glm::vec3 forward = t.Forward();
    Pose pose;
    pose.center = t.TransformPoint(center);
    pose.halfExtents = glm::abs(size * t.LossyScale()) * 0.5f;
    // Any degenerate size stays visible as such (zero or not a number) for the system to report.
    if (!(size.x > 0.0f && size.y > 0.0f && size.z > 0.0f))
        pose.halfExtents = glm::min(pose.halfExtents, glm::vec3(0.0f));
    // Yaw is measured from +Z towards +X: a forward of (1, 0, 0) gives 90 degrees.
    pose.yaw = std::atan2(forward.x, forward.z);
    pose.carving = carving;
    return pose;
}

bool NavMeshObstacle::Unchanged() const {
    return GetTransform().WorldVersion() == seenVersion_ && carving == seenCarving_ &&
           center == seenCenter_ && size == seenSize_;
}

void NavMeshObstacle::MarkSeen() {
    seenVersion_ = GetTransform().WorldVersion();
    seenCarving_ = carving;
    seenCenter_ = center;
    seenSize_ = size;
}

bool NavMeshObstacle::FitToMesh() {
    const auto* renderer = Owner().GetComponent<MeshRenderer>();
    if (renderer == nullptr || renderer->GetMesh() == nullptr)
        return false;
    const Bounds& bounds = renderer->GetMesh()->GetBounds();
    center = bounds.center;
    size = bounds.Size();
    return true;
}

void NavMeshObstacle::OnEnable() {
    if (auto* system = GetWorld().FindModule<NavigationSystem>())
        system->Add(*this);
}

// The pointer is null when the system was destroyed first, as its destructor clears it.
void NavMeshObstacle::OnDisable() {
    if (system_ != nullptr)
        system_->Remove(*this);
}

}  // namespace engine
