#pragma once
// Runs the particle systems once per frame in the PostAnimation phase (after the pose, so that
// emitters on bones move with this frame's animation, and before late updates): every system
// steps, then the particle hits of the step reach the hit objects' components
// (OnParticleCollision, with the emitter's object), then the quads of every particle renderer are
// rebuilt facing the main camera. Game code runs only in the delivery, after all systems stepped.

#include "engine/fx/ParticleCollisionQuery.h"
#include "engine/scene/Handle.h"
#include "engine/scene/WorldModule.h"

#include <memory>
#include <vector>

namespace engine {

class GameObject;
class ParticleSystem;
class ParticleSystemRenderer;
class Texture;
class World;

class FxSystem final : public WorldModule {
public:
    FxSystem();
    ~FxSystem() override;

    void RegisterPhases(PhaseSlots& slots) override;
    /// The frame's pass: step by `deltaSeconds`, deliver hits, rebuild quads.
    void Update(World& world, float deltaSeconds);

    /// What colliding particles test against (borrowed; null: nothing). Without one set, the
    /// world's physics is used when it has any.
    void SetCollisionQuery(const ParticleCollisionQuery* query) { query_ = query; }

    /// A soft round dot, the default picture of particle renderers.
    [[nodiscard]] const std::shared_ptr<Texture>& SoftDot() const { return dot_; }

    // Called by the components.
    void Add(ParticleSystem& system);
    void Remove(ParticleSystem& system);
    void Add(ParticleSystemRenderer& renderer);
    void Remove(ParticleSystemRenderer& renderer);
    void QueueHit(GameObject& hit, GameObject& emitter);
    [[nodiscard]] size_t SystemCount() const { return systems_.size(); }

private:
    struct Hit {
        Handle<GameObject> hit;
        Handle<GameObject> emitter;
    };
    const ParticleCollisionQuery* Query(World& world);
    void Deliver();

    std::vector<ParticleSystem*> systems_;
    std::vector<ParticleSystemRenderer*> renderers_;
    std::vector<Hit> hits_;
    const ParticleCollisionQuery* query_ = nullptr;
    std::unique_ptr<ParticleCollisionQuery> physicsQuery_;
    std::shared_ptr<Texture> dot_;
};

/// Registers ParticleSystem and ParticleSystemRenderer with their fields.
void RegisterFxComponents(class ComponentRegistry& registry);

}  // namespace engine
