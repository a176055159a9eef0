/*
 * Each update asks the registry for the active virtual camera, takes its state, mixes in the
 * earlier view while a blend runs, and writes the result to the transform. FixedUpdate and
 * LateUpdate both lead to ManualUpdate, but updateMethod lets only one through. With no live
 * camera the transform stays as it is.
 */
#include "engine/cameras/CameraBrain.h"

#include "engine/cameras/VirtualCameraBase.h"
#include "engine/cameras/VirtualCameraRegistry.h"
#include "engine/log/Log.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace engine {

void CameraBrain::ManualUpdate(float dt) {
    const auto* registry = GetWorld().FindModule<VirtualCameraRegistry>();
    VirtualCameraBase* live = registry != nullptr ? registry->Active() : nullptr;
    if (live == nullptr)
        return;
    if (live != active_.Get()) {
        // The first camera cuts in; a later change blends from where the camera is.
        blending_ = active_.Get() != nullptr && defaultBlend > 0.0f;
        // last_ holds the state after blending, so a change in the middle of a blend starts from
        // the view on screen and does not jump.
        blendFrom_ = last_;
        blendElapsed_ = 0.0f;
        live->Reset();
        active_ = live;
    }
    CameraState state = live->UpdateCameraState(dt);
    if (blending_) {
        blendElapsed_ += dt;
        // With defaultBlend 2 and 0.5 s elapsed, t is 0.25; reaching 1 ends the blend.
        const float t = std::clamp(blendElapsed_ / defaultBlend, 0.0f, 1.0f);
        state = CameraState::Blend(blendFrom_, state, t);
        blending_ = t < 1.0f;
    }
    last_ = state;
    GetTransform().SetPositionAndRotation(state.position, state.rotation);
}

void CameraBrain::FixedUpdate() {
    if (updateMethod == CameraUpdateMethod::FixedUpdate)
        ManualUpdate(GetWorld().GetClock().DeltaTime());
}

void CameraBrain::LateUpdate() {
    if (updateMethod == CameraUpdateMethod::LateUpdate)
        ManualUpdate(GetWorld().GetClock().DeltaTime());
}

std::string CameraBrain::UpdateMethodName() const {
    return updateMethod == CameraUpdateMethod::LateUpdate ? "LateUpdate" : "FixedUpdate";
}

void CameraBrain::SetUpdateMethodName(const std::string& name) {
    if (name == "LateUpdate" || name == "FixedUpdate") {
        updateMethod =
            name == "LateUpdate" ? CameraUpdateMethod::LateUpdate : CameraUpdateMethod::FixedUpdate;
    } else {
        // An unknown name leaves the current method in force.
        Log::Error("CameraBrain: unknown update method {0}", name);
    }
}

}  // namespace engine
