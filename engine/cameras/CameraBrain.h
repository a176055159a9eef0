#pragma once
// Drives the camera on its object from the live virtual camera of its world, once a fixed step or
// once a late frame step as its update method says, blending over defaultBlend seconds when the
// live camera changes (0 cuts).

#include "engine/cameras/CameraState.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <string>

namespace engine {

class VirtualCameraBase;

enum class CameraUpdateMethod { FixedUpdate, LateUpdate };

class CameraBrain final : public Component {
public:
    float defaultBlend = 0.0f;
    CameraUpdateMethod updateMethod = CameraUpdateMethod::FixedUpdate;

    /// The virtual camera that moved the camera last; null before the first update.
    [[nodiscard]] VirtualCameraBase* ActiveVirtualCamera() const { return active_.Get(); }
    /// Works out the live camera's state now and moves the camera there.
    void ManualUpdate(float dt);

    void FixedUpdate() override;
    void LateUpdate() override;

    /// Data form of the update method: "FixedUpdate" or "LateUpdate".
    [[nodiscard]] std::string UpdateMethodName() const;
    void SetUpdateMethodName(const std::string& name);

private:
    Handle<VirtualCameraBase> active_;
    CameraState last_;
    CameraState blendFrom_;
    float blendElapsed_ = 0.0f;
    bool blending_ = false;
};

}  // namespace engine
