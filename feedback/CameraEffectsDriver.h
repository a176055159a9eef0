#pragma once
// The level camera's effects: a short small shake for every shot of a weapon that is not a melee
// weapon, a long large one for a heavy melee gesture and for a hit on the player's object, and,
// in a conversation, the camera's interaction view (the main camera's animator flag
// "IsInteracting") aimed at the character spoken to. The level's camera configuration sets the
// shake sizes once the level is loaded.
//
// Handlers only queue effects; the late tick tries them after the frame's ticks. One that cannot
// run yet waits in the retry queue, tried again every 0.1 s of game time for as long as the scene
// lives. The first of the level's exit events removes every listener.

#include "core/config/IPrefabConfigurationProvider.h"
#include "core/contracts/feedback/ICameraEffectsDriver.h"
#include "core/events/IEventManager.h"
#include "engine/di/Hooks.h"
#include "engine/di/Inject.h"
#include "feedback/CameraEffects.h"

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine {
class CameraBrain;
class World;
}  // namespace engine

namespace tarnwell::feedback {

class CameraEffectsDriver final : public core::ICameraEffectsDriver,
                                  public engine::ILateTickable,
                                  public engine::IInitializable {
public:
    using Inject = engine::Deps<core::IEventManager, core::IPrefabConfigurationProvider,
                                engine::Borrowed<engine::World>>;

    /// Seconds between two tries of the effects that could not run.
    static constexpr double kRetryInterval = 0.1;
    static constexpr const char* kInteractionCamera = "InteractionCamera";
    static constexpr const char* kInteractingParameter = "IsInteracting";

    CameraEffectsDriver(std::shared_ptr<core::IEventManager> eventManager,
                        std::shared_ptr<core::IPrefabConfigurationProvider> configurationProvider,
                        engine::World& world);
    CameraEffectsDriver(const CameraEffectsDriver&) = delete;
    CameraEffectsDriver& operator=(const CameraEffectsDriver&) = delete;

    void Initialize() override;
    /// Tries this frame's effects, then, when due, the ones waiting; an effect that raises an
    /// error is dropped and the others go on.
    void LateTick() override;

    void OnInteractionStarted(const core::EventPayloadPtr& payload);
    void OnInteractionEnded(const core::EventPayloadPtr& payload);
    void OnWeaponFired(const core::EventPayloadPtr& payload);
    void OnBigMeleeGesture(const core::EventPayloadPtr& payload);
    void OnObjectHit(const core::EventPayloadPtr& payload);
    void OnLevelLoaded(const core::EventPayloadPtr& payload);
    /// Removes the eleven listeners Initialize added.
    void OnExitLevel(const core::EventPayloadPtr& payload);

    /// On the main camera's animator, when there is one: the bool `name` set to `value`, or the
    /// trigger `name` fired without a value.
    void SetupCameraAnimation(const std::string& name, std::optional<bool> value = std::nullopt);

    [[nodiscard]] float SmallIntensity() const { return smallIntensity_; }
    [[nodiscard]] float LargeIntensity() const { return largeIntensity_; }
    [[nodiscard]] float ShakeDuration() const { return shakeDuration_; }
    [[nodiscard]] float ShakeMinDuration() const { return shakeMinDuration_; }
    /// Effects queued this frame and effects waiting for another try (tests).
    [[nodiscard]] std::size_t QueuedCount() const { return effects_.size(); }
    [[nodiscard]] std::size_t RetryCount() const { return retryQueue_.size(); }

private:
    void Listen(bool start);
    void Shake(float intensity, float duration);
    [[nodiscard]] engine::CameraBrain* MainBrain() const;
    // Effects by value, so that a frame of shots queues without a trip to the heap.
    using QueuedEffect = std::variant<CameraShakeEffect, CameraLookAtEffect>;
    /// Triggers one effect; true when it wants another try. An error drops it.
    static bool Retry(QueuedEffect& effect);

    std::shared_ptr<core::IEventManager> eventManager_;
    std::shared_ptr<core::IPrefabConfigurationProvider> configurationProvider_;
    engine::World& world_;
    // Both keep their capacity from frame to frame.
    std::vector<QueuedEffect> effects_;
    std::vector<QueuedEffect> retryQueue_;
    std::vector<QueuedEffect> stillWaiting_;
    float smallIntensity_ = 0.5f;
    float largeIntensity_ = 3.0f;
    float shakeDuration_ = 1.0f;
    float shakeMinDuration_ = 0.1f;
    double nextRetryTime_ = 0.0;
};

}  // namespace tarnwell::feedback
