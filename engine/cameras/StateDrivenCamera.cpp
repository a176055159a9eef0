/*
 * Picks one child camera by animator state and hands on its pose, easing from the old view when
 * the pick changes. Each update asks LiveChild for the pick and runs that child alone. The pose
 * returned is kept in last_, which is where the next blend starts.
 */
#include "engine/cameras/StateDrivenCamera.h"

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace engine {

VirtualCameraBase* StateDrivenCamera::LiveChild() const {
    VirtualCameraBase* first = nullptr;
    const std::string_view state = [&]() -> std::string_view {
        const auto* animator = Owner().GetComponent<Animator>();
        return animator != nullptr ? animator->GetCurrentAnimatorStateInfo(layer).name : std::string_view();
    }();
    const std::string* wanted = nullptr;
    for (const auto& instruction : instructions) {
        // An empty state name matches no instruction, so without an animator the first enabled
        // child is taken.
        if (!state.empty() && instruction.state == state) {
            wanted = &instruction.camera;
            break;
        }
    }
    for (std::size_t i = 0; i < Owner().ChildCount(); ++i) {
        GameObject& child = Owner().Child(i);
        auto* camera = child.GetComponent<VirtualCameraBase>();
        if (camera == nullptr || !camera->IsActiveAndEnabled())
            continue;
        // A named child that is missing or disabled never returns here, and the loop ends with the
        // first enabled one instead.
        if (wanted != nullptr && child.Name() == *wanted)
            return camera;
        if (first == nullptr)
            first = camera;
    }
    return first;
}

CameraState StateDrivenCamera::UpdateCameraState(float dt) {
    VirtualCameraBase* live = LiveChild();
    if (live == nullptr)
        return {GetTransform().Position(), GetTransform().Rotation()};
    if (live != live_.Get()) {
        blending_ = live_.Get() != nullptr && blendTime > 0.0f;
        // last_ may itself be a half-blended pose, so a change in mid-blend goes on from the view
        // last returned.
        blendFrom_ = last_;
        blendElapsed_ = 0.0f;
        live->Reset();
        live_ = live;
    }
    CameraState state = live->UpdateCameraState(dt);
    if (blending_) {
        blendElapsed_ += dt;
        // With blendTime 2 and 0.5 seconds gone, t is 0.25 and the eased weight is 0.0625 * 2.5,
        // about 0.16.
        const float t = std::clamp(blendElapsed_ / blendTime, 0.0f, 1.0f);
        // Eased, so the camera sets off and settles gently.
        state = CameraState::Blend(blendFrom_, state, t * t * (3.0f - 2.0f * t));
        blending_ = t < 1.0f;
    }
    last_ = state;
    return state;
}

}  // namespace engine
