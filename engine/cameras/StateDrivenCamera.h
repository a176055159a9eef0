#pragma once
// A virtual camera made of child virtual cameras: the live child is the one the instruction for the
// current state of the animator on its own object names (by the child object's name), else the
// first child. Children without targets use this camera's. When the state changes the live
// child, the view moves from where the last child left it to the new one over blendTime seconds
// (0 cuts).

#include "engine/cameras/VirtualCameraBase.h"

#include <string>
#include <vector>

namespace engine {

struct StateCameraInstruction {
    std::string state;
    std::string camera;
};

class StateDrivenCamera final : public VirtualCameraBase {
public:
    std::vector<StateCameraInstruction> instructions;
    /// The animator layer whose state picks the child.
    int layer = 0;
    float blendTime = 0.0f;

    /// The child that the animator's state picks now; null without children.
    [[nodiscard]] VirtualCameraBase* LiveChild() const;
    CameraState UpdateCameraState(float dt) override;

private:
    Handle<VirtualCameraBase> live_;
    CameraState last_;
    CameraState blendFrom_;
    float blendElapsed_ = 0.0f;
    bool blending_ = false;
};

}  // namespace engine
