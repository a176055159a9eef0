#pragma once
// A particle system: particles born at a rate over time and in bursts, from a cone or a sphere,
// with a lifetime, start speed, size and colour, simple linear curves over their life (size
// multiplier, colour towards an end colour), gravity, in the system's local space or the world's.
// Simulated by the FxSystem once per frame; particles flagged to collide meet colliders through
// the FxSystem's collision query and call OnParticleCollision on the hit object's components with
// this system's object, once per particle that hits.
//
// Memory for `maxParticles` is taken when the system first plays, so a running system allocates
// nothing.

#include "engine/scene/Component.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <vector>

namespace engine {

class FxSystem;
class ParticleCollisionQuery;

enum class ParticleShape { Cone, Sphere };
enum class ParticleSpace { Local, World };

struct ParticleBurst {
    float time = 0.0f;  // seconds into each cycle
    int count = 0;
};

struct Particle {
    glm::vec3 position{0.0f};  // in the system's space
    glm::vec3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 1.0f;
    glm::vec4 color{1.0f};
};

class ParticleSystem final : public Component {
public:
    // ----- main -----
    float duration = 1.0f;
    bool looping = true;
    bool playOnAwake = true;
    /// Each as (min, max): a value is drawn between them for every particle.
    glm::vec2 startLifetime{1.0f, 1.0f};
    glm::vec2 startSpeed{5.0f, 5.0f};
    glm::vec2 startSize{0.1f, 0.1f};
    glm::vec4 startColor{1.0f};
    /// Colour at the end of life; the colour goes from start to end linearly.
    glm::vec4 endColor{1.0f};
    /// Size at the end of life as a multiple of the start size.
    float endSizeMultiplier = 1.0f;
    /// Multiple of the world's gravity (-9.81 on Y).
    float gravityModifier = 0.0f;
    ParticleSpace simulationSpace = ParticleSpace::Local;
    int maxParticles = 1000;
    /// Once stopped and empty, the system's object is destroyed.
    bool destroyWhenDone = false;
    /// Draws the same particles every play; 0: a different sequence each play.
    std::uint32_t randomSeed = 0;

    // ----- emission -----
    float rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts;

    // ----- shape -----
    ParticleShape shape = ParticleShape::Cone;
    /// Cone: half-angle in degrees around the object's forward (+Z).
    float angle = 25.0f;
    float radius = 0.1f;

    // ----- collision -----
    bool collision = false;
    std::uint32_t collidesWith = 0xFFFFFFFFu;
    /// Collision radius as a part of the particle's size.
    float radiusScale = 0.5f;
    /// Speed kept along the surface normal after a hit (0: none).
    float bounce = 0.0f;
    /// Part of the lifetime a hit takes (1: the particle dies).
    float lifetimeLoss = 1.0f;

    void Play();
    /// Stops emitting; the living particles finish their lives unless `clear`.
    void Stop(bool clear = false);
    void Clear();
    /// Emits `count` particles now.
    void Emit(int count);
    [[nodiscard]] bool IsPlaying() const { return playing_; }
    /// Playing or still holding particles.
    [[nodiscard]] bool IsAlive() const { return playing_ || !particles_.empty(); }
    [[nodiscard]] size_t ParticleCount() const { return particles_.size(); }
    [[nodiscard]] std::span<const Particle> Particles() const { return particles_; }
    [[nodiscard]] float EmissionRate() const { return rateOverTime; }
    /// Negative and non-finite rates count as 0.
    void SetEmissionRate(float rate);
    /// Seconds into the current cycle.
    [[nodiscard]] float Time() const { return time_; }

    /// Advances by `deltaSeconds`; hits are handed to the FxSystem for delivery after the pass.
    void Simulate(float deltaSeconds, const ParticleCollisionQuery* query, FxSystem* hits);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    ~ParticleSystem() override;

private:
    void Spawn(int count);
    void Collide(const ParticleCollisionQuery& query, FxSystem* hits);
    [[nodiscard]] float Range(const glm::vec2& range);

    bool playing_ = false;
    float time_ = 0.0f;
    float emitDebt_ = 0.0f;
    std::vector<Particle> particles_;
    std::vector<glm::vec3> previous_;  // world positions before the step, for collision
    std::minstd_rand random_;
    FxSystem* system_ = nullptr;
};

}  // namespace engine
