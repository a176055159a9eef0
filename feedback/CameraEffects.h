#pragma once
// The camera effects the camera effects driver queues: each is tried in a late tick and tells
// whether it is done or wants another try later.
//
//   CameraShakeEffect   turns the noise of the live virtual camera up to its intensity and lets
//                       the amplitude die away over its duration; never tried again.
//   CameraLookAtEffect  aims the live virtual camera at a character once the camera shows the
//                       named view; until then it asks to be tried again.
//
// The live virtual camera is the brain's active one, or, for a state-driven camera, its live
// child; a camera counts as having noise when its noise profile has an amplitude.

#include "core/events/payloads/GameObjectEventPayload.h"
#include "engine/scene/Handle.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class CameraBrain;
class TweenSystem;
class VirtualCamera;
class VirtualCameraBase;
}  // namespace engine

namespace tarnwell::feedback {

class IEffect {
public:
    virtual ~IEffect() = default;
    /// True when the effect has run (or is finished with); false to be tried again later.
    virtual bool Trigger() = 0;
};

class CameraEffect : public IEffect {
public:
    bool Trigger() override { return false; }

    /// The camera itself when it is a plain virtual camera, else the live child of a state-driven
    /// camera when that is one; else null.
    [[nodiscard]] static engine::VirtualCamera* GetVirtualCamera(engine::VirtualCameraBase* camera);
    /// GetVirtualCamera's camera when it has noise, else null.
    [[nodiscard]] static engine::VirtualCamera* GetPerlin(engine::VirtualCameraBase* camera);
};

class CameraShakeEffect final : public CameraEffect {
public:
    /// `tweens` null: the gains are set and stay (a world without the tweening facility).
    CameraShakeEffect(float intensity, float duration, engine::Handle<engine::CameraBrain> brain,
                      engine::TweenSystem* tweens);

    /// Always true. A brain gone (or never there) shakes nothing.
    bool Trigger() override;

    float Intensity;
    /// Seconds for the amplitude to die away.
    float Duration;

private:
    engine::Handle<engine::CameraBrain> camera_;
    engine::TweenSystem* tweens_;
};

class CameraLookAtEffect final : public CameraEffect {
public:
    /// `mainBrain` finds the brain of the main camera at each try.
    CameraLookAtEffect(std::shared_ptr<const core::GameObjectEventPayload> payload, std::string cameraName,
                       std::function<engine::CameraBrain*()> mainBrain);

    /// False while there is no live virtual camera or it is not the named one (logging the
    /// name it has); otherwise aims it at the subject's target point and is done.
    bool Trigger() override;

    /// Tries so far that found another camera (tests).
    [[nodiscard]] int WrongCameraTries() const { return wrongCameraTries_; }

private:
    std::shared_ptr<const core::GameObjectEventPayload> payload_;
    std::string cameraName_;
    std::function<engine::CameraBrain*()> mainBrain_;
    int wrongCameraTries_ = 0;
};

}  // namespace tarnwell::feedback
