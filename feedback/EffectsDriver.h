#pragma once
// The level's particle effects and damage numbers, from the events of the fight. Effects of
// shots, melee gestures, deaths and pick-ups are queued by the handlers and made in one batch by
// the late tick, after the frame's ticks; hit, impact and footstep particles are made at once in
// their handlers, and a hit on something that can be hurt also shows its damage as a floating
// number. Every effect object comes from the scene's pool and goes back to it 3 s later. The
// template names come from the configurations that travel with the events.
//
// The first of the level's exit events (quitting, the player's death, failure, completion)
// removes every listener; records still queued then are made by the next late ticks.

#include "core/contracts/feedback/IEffectsDriver.h"
#include "core/contracts/feedback/IFloatTextFactory.h"
#include "core/events/IEventManager.h"
#include "core/prefabs/IPooledGamePrefabRepository.h"
#include "engine/di/Hooks.h"
#include "engine/di/Inject.h"
#include "engine/scene/Handle.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <optional>
#include <random>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}

namespace tarnwell::core {
class CollisionEventPayload;
class GameObjectEventPayload;
}  // namespace tarnwell::core

namespace tarnwell::feedback {

/// An effect waiting for the late tick.
struct QueuedVisualEffect {
    /// Template name; text owned by a configuration (or a constant), which outlives the frame.
    std::string_view EffectName;
    glm::vec3 Position{0.0f};
    glm::quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};
    /// Render layer of the effect and every descendant.
    int Layer = 0;
    float Scale = 1.0f;
    /// The object the effect is attached to, at its origin; none: free in the world.
    engine::Handle<engine::GameObject> ParentTransform;
};

class EffectsDriver final : public core::IEffectsDriver,
                            public engine::ILateTickable,
                            public engine::IInitializable {
public:
    using Inject = engine::Deps<core::IEventManager, core::IPooledGamePrefabRepository,
                                engine::Maybe<core::IFloatTextFactory>>;

    /// Seconds an effect object stays on before it goes back to the pool.
    static constexpr float kEffectLifetime = 3.0f;
    static constexpr std::string_view kWoodImpact = "PS_BulletHit_Wood.Particles";
    static constexpr std::string_view kFootstep = "FootstepParticle.Particles";
    /// The number shown for a hit whose hitter has no configuration.
    static constexpr float kUnconfiguredHitAmount = -3.0f;

    /// Without a factory hits show no number.
    EffectsDriver(std::shared_ptr<core::IEventManager> eventManager,
                  std::shared_ptr<core::IPooledGamePrefabRepository> gameObjectRepository,
                  std::shared_ptr<core::IFloatTextFactory> floatTextFactory);
    EffectsDriver(const EffectsDriver&) = delete;
    EffectsDriver& operator=(const EffectsDriver&) = delete;

    /// Subscribes the listeners.
    void Initialize() override;
    /// Makes every queued effect, oldest first; one that fails is dropped and the rest are made.
    void LateTick() override;

    void OnWeaponFired(const core::EventPayloadPtr& payload);
    void OnBigMeleeGesture(const core::EventPayloadPtr& payload);
    void OnMeleeGesture(const core::EventPayloadPtr& payload);
    void OnObjectHit(const core::EventPayloadPtr& payload);
    void OnObjectDestroyed(const core::EventPayloadPtr& payload);
    void OnProjectileImpact(const core::EventPayloadPtr& payload);
    void OnUnitActorFootDown(const core::EventPayloadPtr& payload);
    void OnItemCollected(const core::EventPayloadPtr& payload);
    /// Removes every listener Initialize added, its own included.
    void OnExitLevel(const core::EventPayloadPtr& payload);

    /// Effects waiting for the late tick (tests).
    [[nodiscard]] std::size_t QueuedCount() const { return effects_.size(); }

    /// The effect of a weapon's event at its origin: its "Barrel", else its "Aim", else itself, or
    /// the child named `origin` when it has one. None when the name is empty; none, after a
    /// warning, when it cannot be worked out.
    [[nodiscard]] std::optional<QueuedVisualEffect> GetWeaponVisualEffect(
        const core::GameObjectEventPayload& payload, std::string_view effectName, float scale,
        std::string_view origin = {}) const;
    /// A particle effect now at `point`, its forward along `normal`, handed back after 3 s.
    void CreateParticle(std::string_view name, const glm::vec3& point, const glm::vec3& normal);

private:
    void Listen(bool start);
    void Queue(const std::optional<QueuedVisualEffect>& effect);
    void QueueMeleeEffectFor(const core::EventPayloadPtr& payload, bool big);
    void CreateParticle(std::string_view name, const core::CollisionEventPayload& hit);
    void CreateHitUi(const core::CollisionEventPayload& hit);
    void HitReaction(const core::CollisionEventPayload& hit);
    void Create(const QueuedVisualEffect& effect);
    /// Stops, reseeds and plays every active particle system of the object and its descendants.
    void Replay(engine::GameObject& object, bool worldSpace);

    std::shared_ptr<core::IEventManager> eventManager_;
    std::shared_ptr<core::IPooledGamePrefabRepository> gameObjectRepository_;
    std::shared_ptr<core::IFloatTextFactory> floatTextFactory_;
    // Filled during the frame and emptied by the late tick; it keeps its capacity.
    std::vector<QueuedVisualEffect> effects_;
    // The seeds of the particle systems, apart from the game's shared generator.
    std::minstd_rand random_{7};
};

}  // namespace tarnwell::feedback
