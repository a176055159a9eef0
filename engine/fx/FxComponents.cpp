/*
 * Describes the particle system, its renderer and the laser beam to the component registry, so
 * that their settings can be reached by name. Plain members are bound directly, while values that
 * need checking or another form go through getter and setter pairs. The helpers turn enums into
 * words and bursts into lists of numbers, and back again. Their setters throw a JSON error on
 * input they cannot accept.
 */
#include "engine/fx/FxSystem.h"
#include "engine/fx/LaserBeam.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/ParticleSystemRenderer.h"
#include "engine/log/Log.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {
namespace {

// Anything other than Cone reads as "Sphere", so a third shape would need its own case both here
// and in SetShapeName.
std::string ShapeName(const ParticleSystem& s) {
    return s.shape == ParticleShape::Cone ? "Cone" : "Sphere";
}
void SetShapeName(ParticleSystem& s, const std::string& name) {
    // Only these two spellings match, case included. The test comes before the assignment, so a
    // rejected name leaves the shape as it was.
    if (name == "Cone" || name == "Sphere")
        s.shape = name == "Cone" ? ParticleShape::Cone : ParticleShape::Sphere;
    else
        throw nlohmann::json::other_error::create(501, "shape is Cone or Sphere, not " + name, nullptr);
}
std::string SpaceName(const ParticleSystem& s) {
    return s.simulationSpace == ParticleSpace::Local ? "Local" : "World";
}
void SetSpaceName(ParticleSystem& s, const std::string& name) {
    if (name == "Local" || name == "World")
        s.simulationSpace = name == "Local" ? ParticleSpace::Local : ParticleSpace::World;
    else
        throw nlohmann::json::other_error::create(501, "simulationSpace is Local or World, not " + name,
                                                  nullptr);
}
// Bursts as [[time, count], ...].
std::vector<std::vector<float>> Bursts(const ParticleSystem& s) {
    std::vector<std::vector<float>> out;
    // Time and count share one inner list of floats, hence the cast: a burst of 30 at half a
    // second becomes [0.5, 30].
    for (const ParticleBurst& b : s.bursts) out.push_back({b.time, static_cast<float>(b.count)});
    return out;
}
void SetBursts(ParticleSystem& s, const std::vector<std::vector<float>>& list) {
    s.bursts.clear();
    for (const auto& b : list) {
        // The size is tested first, so b[1] is not read from a shorter list.
        if (b.size() != 2 || b[1] < 0.0f)
            throw nlohmann::json::other_error::create(501, "a burst is [time, count]", nullptr);
        // The cast drops a fraction: [0.5, 2.7] becomes a burst of 2 at 0.5 seconds.
        s.bursts.push_back({b[0], static_cast<int>(b[1])});
    }
}

}  // namespace

void RegisterFxComponents(ComponentRegistry& registry) {
    // The emission rate goes through its setter, so a negative or non-finite value is stored as 0.
    registry.Register<ParticleSystem>("ParticleSystem")
        .Field("duration", &ParticleSystem::duration)
        .Field("looping", &ParticleSystem::looping)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("endColor", &ParticleSystem::endColor)
        .Field("endSizeMultiplier", &ParticleSystem::endSizeMultiplier)
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Property("simulationSpace", &SpaceName, &SetSpaceName)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("destroyWhenDone", &ParticleSystem::destroyWhenDone)
        .Field("randomSeed", &ParticleSystem::randomSeed)
        .Property("rateOverTime", &ParticleSystem::EmissionRate, &ParticleSystem::SetEmissionRate)
        .Property("bursts", &Bursts, &SetBursts)
        .Property("shape", &ShapeName, &SetShapeName)
        .Field("angle", &ParticleSystem::angle)
        .Field("radius", &ParticleSystem::radius)
        .Field("collision", &ParticleSystem::collision)
        .Field("collidesWith", &ParticleSystem::collidesWith)
        .Field("radiusScale", &ParticleSystem::radiusScale)
        .Field("bounce", &ParticleSystem::bounce)
        .Field("lifetimeLoss", &ParticleSystem::lifetimeLoss);
    registry.Register<ParticleSystemRenderer>("ParticleSystemRenderer")
        .Property("additive", &ParticleSystemRenderer::Additive, &ParticleSystemRenderer::SetAdditive);
    // Length goes through SetLength, which clamps it and restretches a beam that already exists.
    // Width and color are written straight to the members: width shows at the next layout, color
    // only when Awake creates the beam.
    registry.Register<LaserBeam>("LaserBeam")
        .Property("length", &LaserBeam::Length, &LaserBeam::SetLength)
        .Field("width", &LaserBeam::width)
        .Field("color", &LaserBeam::color);
}

}  // namespace engine
