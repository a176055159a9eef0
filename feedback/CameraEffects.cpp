/*
 * Shakes the live virtual camera or aims it at a character, each as an effect whose Trigger
 * reports whether it is finished. Both effects start from the brain's active camera and narrow it
 * to a plain virtual camera through GetVirtualCamera; the shake also demands noise through
 * GetPerlin. The shake finishes at its first try whatever it finds, while the look-at returns
 * false until the named camera is live, leaving the caller to try again.
 */
#include "feedback/CameraEffects.h"

#include "core/contracts/actors/IDamageable.h"
#include "engine/cameras/CameraBrain.h"
#include "engine/cameras/StateDrivenCamera.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenSystem.h"

namespace tarnwell::feedback {

engine::VirtualCamera* CameraEffect::GetVirtualCamera(engine::VirtualCameraBase* camera) {
    if (auto* plain = dynamic_cast<engine::VirtualCamera*>(camera))
        return plain;
    // Goes down one level only: a live child that is itself state-driven fails the cast and gives
    // null.
    if (auto* states = dynamic_cast<engine::StateDrivenCamera*>(camera))
        return dynamic_cast<engine::VirtualCamera*>(states->LiveChild());
    return nullptr;
}

engine::VirtualCamera* CameraEffect::GetPerlin(engine::VirtualCameraBase* camera) {
    engine::VirtualCamera* virtualCamera = GetVirtualCamera(camera);
    // Tests the profile's noiseAmplitude, not the amplitudeGain a shake changes, so a camera whose
    // last shake has faded to gain zero still qualifies for the next one.
    return virtualCamera != nullptr && virtualCamera->noiseAmplitude > 0.0f ? virtualCamera : nullptr;
}

CameraShakeEffect::CameraShakeEffect(float intensity, float duration,
                                     engine::Handle<engine::CameraBrain> brain, engine::TweenSystem* tweens)
    : Intensity(intensity), Duration(duration), camera_(std::move(brain)), tweens_(tweens) {}

bool CameraShakeEffect::Trigger() {
    engine::Log::Info("Camera Effects Driver: Triggering.Camera Shake");
    engine::CameraBrain* brain = camera_.Get();
    if (brain == nullptr)
        return true;
    engine::VirtualCamera* noise = GetPerlin(brain->ActiveVirtualCamera());
    if (noise == nullptr) {
        engine::Log::Info("Camera Effects Driver: Could not locate Channel Perlin.");
        return true;
    }
    engine::Log::Info("Camera Effects Driver: Shaking camera...");
    noise->amplitudeGain = Intensity;
    noise->frequencyGain = Intensity;
    if (tweens_ != nullptr) {
        // Small captures: the tween keeps them without a trip to the heap. It dies with the camera.
        const float from = Intensity;
        // Only the amplitude fades; frequencyGain stays at Intensity. With Intensity 3, an eased
        // value of 0.25 gives a gain of 2.25 and 1 gives 0.
        tweens_->Make(
            noise, Duration, [](bool) {},
            [noise, from](float eased) { noise->amplitudeGain = from - from * eased; });
    }
    return true;
}

CameraLookAtEffect::CameraLookAtEffect(std::shared_ptr<const core::GameObjectEventPayload> payload,
                                       std::string cameraName,
                                       std::function<engine::CameraBrain*()> mainBrain)
    : payload_(std::move(payload)), cameraName_(std::move(cameraName)), mainBrain_(std::move(mainBrain)) {}

bool CameraLookAtEffect::Trigger() {
    engine::CameraBrain* brain = mainBrain_ ? mainBrain_() : nullptr;
    engine::VirtualCamera* camera =
        brain != nullptr ? GetVirtualCamera(brain->ActiveVirtualCamera()) : nullptr;
    if (camera == nullptr)
        return false;
    if (camera->Name() != cameraName_) {
        // Retried every tenth of a second until the view switches: said once, not at every try.
        if (wrongCameraTries_++ == 0)
            engine::Log::Info("CameraLookAtEffect: Camera Name is: {0}", camera->Name());
        return false;
    }
    // The subject is looked up at the successful try, not when the effect was queued, so it may be
    // gone by then; the camera's look-at is then set to null and the effect still counts as done.
    engine::GameObject* subject = payload_ != nullptr ? payload_->GameObject.Get() : nullptr;
    engine::Transform* target = subject != nullptr ? &subject->GetTransform() : nullptr;
    if (subject != nullptr) {
        if (auto* damageable = subject->GetComponent<core::IDamageable>()) {
            if (engine::Transform* point = damageable->GetTargetTransform())
                target = point;
        }
    }
    camera->SetLookAt(target);
    return true;
}

}  // namespace tarnwell::feedback
