/*
 * Emits, moves and retires the particles of one component. Play resets the clock and the emission
 * debt, and Simulate then does each frame's work: it spawns what the rate and bursts call for,
 * then ages, moves and collides every living particle, including those just born. Particles sit in
 * one unordered array capped by maxParticles. Stopping ends emission only, so Simulate goes on
 * until the array is empty.
 */
#include "engine/fx/ParticleSystem.h"

#include "engine/fx/FxSystem.h"
#include "engine/fx/ParticleCollisionQuery.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kGravity = -9.81f;

}  // namespace

void ParticleSystem::Awake() {
    random_.seed(randomSeed != 0 ? randomSeed : std::random_device{}());
    if (playOnAwake)
        Play();
}

void ParticleSystem::OnEnable() {
    // The pointer is kept so that OnDisable and the destructor leave the same FxSystem this
    // component joined. OnDisable clears it, which makes the destructor's removal a fallback.
    system_ = GetWorld().FindModule<FxSystem>();
    if (system_ != nullptr)
        system_->Add(*this);
}

void ParticleSystem::OnDisable() {
    if (system_ != nullptr)
        system_->Remove(*this);
    system_ = nullptr;
}

ParticleSystem::~ParticleSystem() {
    if (system_ != nullptr)
        system_->Remove(*this);
}

void ParticleSystem::Play() {
    // Seeding again makes every play repeat the same draws. With seed 0 the generator simply
    // carries on from its random start in Awake.
    if (randomSeed != 0)
        random_.seed(randomSeed);
    // A negative maxParticles is raised to 0 first, since casting it to size_t would ask for an
    // enormous block.
    particles_.reserve(static_cast<size_t>(std::max(0, maxParticles)));
    playing_ = true;
    time_ = 0.0f;
    emitDebt_ = 0.0f;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear)
        Clear();
}

void ParticleSystem::Clear() {
    particles_.clear();
}

void ParticleSystem::SetEmissionRate(float rate) {
    rateOverTime = std::isfinite(rate) && rate > 0.0f ? rate : 0.0f;
}

void ParticleSystem::Emit(int count) {
    if (particles_.capacity() < static_cast<size_t>(std::max(0, maxParticles)))
        particles_.reserve(static_cast<size_t>(std::max(0, maxParticles)));
    Spawn(count);
}

float ParticleSystem::Range(const glm::vec2& range) {
    // Equal ends return without using a random number. The min and max below allow a reversed
    // pair, as the distribution requires its lower bound first.
    if (range.x == range.y)
        return range.x;
    std::uniform_real_distribution<float> pick(std::min(range.x, range.y), std::max(range.x, range.y));
    return pick(random_);
}

void ParticleSystem::Spawn(int count) {
    const Transform& t = GetTransform();
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // Particles beyond the cap are dropped, not postponed: with a cap of 100 and 95 alive,
    // Spawn(10) adds 5. For a fixed seed, the order of the random draws in this loop decides the
    // result, so reordering them changes the effect.
    for (int i = 0; i < count && particles_.size() < static_cast<size_t>(std::max(0, maxParticles)); ++i) {
        glm::vec3 direction;
        glm::vec3 offset;
        const float turn = glm::two_pi<float>() * unit(random_);
        if (shape == ParticleShape::Cone) {
            // The square root spreads directions roughly evenly over the cone instead of crowding
            // its axis: with angle 25, a draw of 0.25 gives 12.5 degrees. The radius below uses it
            // to fill the disc evenly.
            const float spread = glm::radians(angle) * std::sqrt(unit(random_));
            direction = {std::sin(spread) * std::cos(turn), std::sin(spread) * std::sin(turn),
                         std::cos(spread)};
            const float r = radius * std::sqrt(unit(random_));
            offset = {r * std::cos(turn), r * std::sin(turn), 0.0f};
        } else {
            // An even draw of z together with an even turn covers the sphere's surface evenly.
            const float z = 2.0f * unit(random_) - 1.0f;
            const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
            direction = {ring * std::cos(turn), ring * std::sin(turn), z};
            // The cube root fills the ball evenly by volume; a plain draw would crowd the centre.
            offset = direction * (radius * std::cbrt(unit(random_)));
        }
        Particle p;
        p.lifetime = std::max(1e-3f, Range(startLifetime));
        p.size = Range(startSize);
        p.color = startColor;
        const float speed = Range(startSpeed);
        // World particles take the object's transform once, at birth, and stay behind when it
        // moves. Local ones keep following it.
        if (simulationSpace == ParticleSpace::World) {
            p.position = t.TransformPoint(offset);
            p.velocity = t.TransformDirection(direction) * speed;
        } else {
            p.position = offset;
            p.velocity = direction * speed;
        }
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt, const ParticleCollisionQuery* query, FxSystem* hits) {
    if (!playing_ && particles_.empty())
        return;
    if (playing_) {
        const float before = time_;
        time_ += dt;
        emitDebt_ += rateOverTime * dt;
        // The fraction is carried over so that low rates still emit: at 10 per second and steps of
        // 0.25, the debt of 2.5 spawns 2, and the next 3.0 spawns 3.
        const int due = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(due);
        Spawn(due);
        const float cycle = std::max(duration, 1e-3f);
        for (const ParticleBurst& b : bursts) {
            // A burst at the very start of a cycle fires on the cycle's first frame.
            const bool crossed = (before <= b.time && b.time < time_) || (before == 0.0f && b.time <= 0.0f);
            if (crossed)
                Spawn(b.count);
        }
        if (time_ >= cycle) {
            if (looping) {
                // The time past the end carries into the new cycle, and bursts it has already
                // passed fire now, because the next frame starts its test from this time. With a
                // cycle of 1, a time of 1.02 becomes 0.02: a burst at 0 fires here and one at 0.05
                // waits.
                time_ = std::fmod(time_, cycle);
                for (const ParticleBurst& b : bursts) {
                    if (b.time < time_)
                        Spawn(b.count);
                }
            } else {
                playing_ = false;
            }
        }
    }

    const Transform& t = GetTransform();
    const bool local = simulationSpace == ParticleSpace::Local;
    glm::vec3 gravity(0.0f, kGravity * gravityModifier, 0.0f);
    // Local velocities turn with the object, so world-down is rotated into its space to keep
    // gravity pointing down.
    if (local)
        gravity = glm::inverse(t.Rotation()) * gravity;
    const glm::mat4 toWorld = local ? t.LocalToWorldMatrix() : glm::mat4(1.0f);
    const bool colliding = collision && query != nullptr;
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap, which avoids shifting the array. The index stays
            // put so that the moved particle is stepped too.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        const glm::vec3 from = p.position;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        ParticleHit hit;
        if (colliding) {
            // The query works in world space, so both ends of the step are converted; for world
            // particles the matrix is the identity.
            const glm::vec3 a = glm::vec3(toWorld * glm::vec4(from, 1.0f));
            const glm::vec3 b = glm::vec3(toWorld * glm::vec4(p.position, 1.0f));
            if (query->Cast(a, b, p.size * radiusScale, collidesWith, hit)) {
                if (hits != nullptr)
                    hits->QueueHit(*hit.object, Owner());
                // A hit costs a share of the whole lifetime, not of what remains: with lifetime 2
                // and a loss of 0.25, age grows by 0.5.
                p.age += p.lifetime * std::clamp(lifetimeLoss, 0.0f, 1.0f);
                const glm::vec3 normal = local ? glm::inverse(t.Rotation()) * hit.normal : hit.normal;
                p.position = glm::mix(from, p.position, hit.fraction);
                // The particle stops at the contact point, and bounce scales its whole reflected
                // velocity; at 0 it rests until gravity moves it again.
                p.velocity = glm::reflect(p.velocity, normal) * bounce;
                if (p.age >= p.lifetime) {
                    p = particles_.back();
                    particles_.pop_back();
                    continue;
                }
            }
        }
        ++i;
    }
    if (destroyWhenDone && !playing_ && particles_.empty())
        GetWorld().Destroy(Owner());
}

}  // namespace engine
