// Particle systems stepped by the frame loop: emission by rate and bursts, lifetimes, stopping,
// run-time rates, the camera-facing quads, and particles that hit real Bullet colliders.

#include "engine/fx/FxSystem.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/ParticleSystemRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Each callback appends one name, so the size of the vector counts the calls and an empty vector
// proves there were none.
struct HitRecorder final : Component {
    std::vector<std::string> emitters;
    void OnParticleCollision(GameObject& other) override { emitters.push_back(other.Name()); }
};

class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The world owns the modules. The raw pointers kept here only borrow them and are valid
        // for as long as `world` is.
        physics = &world.AddModule(std::make_unique<PhysicsWorld>());
        RegisterPhysicsComponents(world.Registry());
        render = &world.AddModule(std::make_unique<RenderSystem>());
        fx = &world.AddModule(std::make_unique<FxSystem>());
        world.CreateEmptyScene("Main");
    }

    ParticleSystem& Emitter(const std::string& name, const glm::vec3& position = glm::vec3(0.0f)) {
        GameObject& o = world.CreateGameObject(name);
        o.GetTransform().SetPosition(position);
        auto& system = o.AddComponent<ParticleSystem>();
        // A fixed seed makes the random draws repeat from run to run.
        system.randomSeed = 7;
        return system;
    }

    // Steps the world for a whole number of frames: 0.75 s at 1/60 gives 45. Rounding matters
    // because a float quotient can land just under a whole number, and truncating it would drop a
    // frame.
    void Run(float seconds, float frame = 1.0f / 60.0f) {
        const int frames = static_cast<int>(std::lround(seconds / frame));
        for (int i = 0; i < frames; ++i) world.Step(frame);
    }

    World world;
    PhysicsWorld* physics = nullptr;
    RenderSystem* render = nullptr;
    FxSystem* fx = nullptr;
};

TEST_F(ParticleSystemTest, RatesBurstsAndLifetimesGiveTheExpectedCounts) {
    struct Case {
        const char* name;
        float rate;
        std::vector<ParticleBurst> bursts;
        float lifetime;
        float seconds;
        // How the counts arise: 50 per second for 1 s gives 50, none old enough to die; the bursts
        // give 20 + 5 = 25 by 0.75 s; 40 per second with a life of 0.5 s settles at 40 * 0.5 = 20
        // alive; and 9 needs the burst of 3 to fire in three loops within 2.5 s.
        size_t expected;
    };
    const Case cases[] = {
        {"a rate over a second", 50.0f, {}, 5.0f, 1.0f, 50},
        {"bursts at their times", 0.0f, {{0.0f, 20}, {0.5f, 5}}, 5.0f, 0.75f, 25},
        {"a lifetime caps the living", 40.0f, {}, 0.5f, 2.0f, 20},
        {"bursts again every loop", 0.0f, {{0.0f, 3}}, 10.0f, 2.5f, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSystem& system = Emitter(c.name);
        system.rateOverTime = c.rate;
        system.bursts = c.bursts;
        // Both ends of the range are equal, so the lifetime does not depend on a random draw.
        system.startLifetime = {c.lifetime, c.lifetime};
        system.Play();
        Run(c.seconds);
        // One particle of slack covers a birth or death that falls on the edge of a frame.
        EXPECT_NEAR(static_cast<double>(system.ParticleCount()), static_cast<double>(c.expected), 1.0);
        // All cases share one world, so each emitter is stopped before the next case steps it
        // again.
        system.Stop(true);
    }
}

TEST_F(ParticleSystemTest, StoppingRunTimeRatesAndDestroyWhenDone) {
    ParticleSystem& bubble = Emitter("Bubble");
    bubble.rateOverTime = 0.0f;
    bubble.startLifetime = {0.3f, 0.3f};
    bubble.Play();
    Run(0.5f);
    EXPECT_EQ(bubble.ParticleCount(), 0u);
    // The rate changes while the system is already playing, without another call to Play.
    bubble.SetEmissionRate(100.0f);
    EXPECT_FLOAT_EQ(bubble.EmissionRate(), 100.0f);
    Run(0.2f);
    // 100 per second over 0.2 s is about 20 particles, all younger than their 0.3 s life. The
    // bound of 15 leaves room for frame rounding.
    EXPECT_GT(bubble.ParticleCount(), 15u);
    // A negative rate reads back as 0 instead of being stored.
    bubble.SetEmissionRate(-3.0f);
    EXPECT_FLOAT_EQ(bubble.EmissionRate(), 0.0f);

    bubble.Stop();
    EXPECT_FALSE(bubble.IsPlaying());
    EXPECT_TRUE(bubble.IsAlive()) << "the living particles finish their lives";
    // 0.4 s outlasts the 0.3 s life of even the youngest particle.
    Run(0.4f);
    EXPECT_FALSE(bubble.IsAlive());

    ParticleSystem& spark = Emitter("Spark");
    spark.looping = false;
    spark.duration = 0.2f;
    spark.rateOverTime = 0.0f;
    spark.bursts = {{0.0f, 10}};
    spark.startLifetime = {0.3f, 0.3f};
    spark.destroyWhenDone = true;
    // `spark` is a plain reference and dangles once the system destroys itself, so the final check
    // goes through the handle, which then yields null.
    Handle<ParticleSystem> kept(&spark);
    spark.Play();
    Run(0.1f);
    EXPECT_EQ(spark.ParticleCount(), 10u);
    // By 0.6 s both the 0.2 s duration and the 0.3 s lifetimes are over, which is what
    // destroyWhenDone waits for.
    Run(0.5f);
    EXPECT_EQ(kept.Get(), nullptr);
}

TEST_F(ParticleSystemTest, QuadsFaceTheCameraInOneMeshPerSystem) {
    GameObject& cam = world.CreateGameObject("Camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<Camera>();
    cam.GetTransform().SetPosition({0, 0, -10});
    // With the camera turned and the emitter off the origin, quads that merely followed the world
    // axes would fail the checks below.
    cam.GetTransform().SetEulerAngles({0, 30, 0});
    ParticleSystem& system = Emitter("Glow", {1, 2, 3});
    system.rateOverTime = 0.0f;
    system.bursts = {{0.0f, 12}};
    system.startSpeed = {0.0f, 0.0f};
    system.startSize = {0.5f, 0.5f};
    auto& renderer = system.Owner().AddComponent<ParticleSystemRenderer>();
    system.Play();
    Run(1.0f / 60.0f);
    ASSERT_EQ(renderer.QuadCount(), 12u);
    const Mesh* mesh = renderer.DrawnMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->SubMeshCount(), 1);
    // 12 quads of two triangles with three indices each make 72.
    EXPECT_EQ(mesh->Triangles(0).size(), 72u);
    EXPECT_TRUE(renderer.GetMaterial().IsTransparent());
    // Each quad lies in the camera's plane, and its front faces the camera.
    const glm::vec3 forward = cam.GetTransform().Forward();
    const auto& v = mesh->Vertices();
    // The vertices are in the renderer's local space, while the camera's forward vector is in
    // world space.
    const glm::mat4 toWorld = renderer.GetTransform().LocalToWorldMatrix();
    const glm::vec3 a(toWorld * glm::vec4(v[0], 1)), b(toWorld * glm::vec4(v[2], 1)),
        c(toWorld * glm::vec4(v[1], 1));
    EXPECT_NEAR(std::abs(glm::dot(glm::normalize(b - a), forward)), 0.0f, 1e-4f);
    // Taking the corners in the order 0, 2, 1 gives a normal that must point against the viewing
    // direction, back at the camera.
    EXPECT_LT(glm::dot(glm::cross(b - a, c - a), forward), 0.0f);
    EXPECT_NEAR(glm::length(c - a), 0.5f, 1e-4f);
}

TEST_F(ParticleSystemTest, AParticleThatHitsAColliderCallsTheCallbackOnceAndDies) {
    GameObject& wall = world.CreateGameObject("Wall");
    wall.GetTransform().SetPosition({0, 0, 3});
    wall.AddComponent<BoxCollider>().SetSize({4, 4, 0.5f});
    auto& recorder = wall.AddComponent<HitRecorder>();
    GameObject& other = world.CreateGameObject("Elsewhere");
    other.GetTransform().SetPosition({0, 0, -3});
    auto& missed = other.AddComponent<HitRecorder>();
    // This object can be hit too, but it lies behind the emitter, so its empty list shows that the
    // callback reaches only the collider that was struck.
    other.AddComponent<BoxCollider>().SetSize({1, 1, 1});

    ParticleSystem& slash = Emitter("Slash");
    slash.rateOverTime = 0.0f;
    slash.bursts = {{0.0f, 1}};
    slash.looping = false;
    slash.duration = 2.0f;
    // Zero angle and radius leave no spread, so the single particle flies straight at the wall.
    slash.angle = 0.0f;
    slash.radius = 0.0f;
    // At 20 units per second the wall 3 units away is reached in about 0.15 s. That is well before
    // the 2 s lifetime ends, so a count of 0 below comes from the hit and not from age.
    slash.startSpeed = {20.0f, 20.0f};
    slash.startLifetime = {2.0f, 2.0f};
    slash.collision = true;
    slash.Play();
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(slash.ParticleCount(), 1u);
    Run(0.5f);
    ASSERT_EQ(recorder.emitters.size(), 1u);
    EXPECT_EQ(recorder.emitters.front(), "Slash");
    EXPECT_TRUE(missed.emitters.empty());
    EXPECT_EQ(slash.ParticleCount(), 0u);

    // A layer outside the mask lets the particle through.
    wall.SetLayer(5);
    // Clears bit 5 only, so every other layer still collides. The recorder keeps its earlier
    // entry, and a size still at 1 means no new call.
    slash.collidesWith = ~(1u << 5);
    slash.Play();
    Run(0.5f);
    EXPECT_EQ(recorder.emitters.size(), 1u);
}

}  // namespace
}  // namespace engine
