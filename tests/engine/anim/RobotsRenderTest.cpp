// Three robots drawn through a real GL ES context on SDL's off-screen surface and written to the
// temporary folder as "tarnwell_robots.png" to look at: one idle, one aiming at a floating target
// (aim solver and hand effectors), one waving mid-gesture, with a particle glow on the target.

#include "engine/fx/FxSystem.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/ParticleSystemRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "tests/support/RigWorld.h"
#include "tests/support/Screenshot.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace engine {
namespace {

constexpr int kWidth = 960;
constexpr int kHeight = 540;
constexpr const char* kRightHand =
    "Root/Hips/Spine_01/Spine_02/Spine_03/Clavicle_R/Shoulder_R/Elbow_R/Hand_R";

TEST(RobotsRenderTest, IdleAimingAndGesturingRobotsAreDrawnWhereTheyStand) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    GraphicsSettings settings;
    settings.width = kWidth;
    settings.height = kHeight;
    settings.visible = false;
    settings.vsync = false;
    std::unique_ptr<GraphicsDevice> device = GraphicsDevice::Create(settings);
    ASSERT_NE(device, nullptr) << "no off-screen GL ES context";
    {
        testing::RigWorld rig(device.get());
        World& world = rig.world;
        world.AddModule(std::make_unique<FxSystem>());
        auto* render = world.FindModule<RenderSystem>();

        GameObject& camera = world.CreateGameObject("Camera");
        camera.SetTag("MainCamera");
        auto& cam = camera.AddComponent<Camera>();
        cam.SetClearFlagsName("SolidColor");
        cam.SetBackgroundColor({0.05f, 0.07f, 0.12f, 1.0f});
        cam.SetFieldOfView(40.0f);
        camera.GetTransform().SetPosition({0.0f, 1.6f, 5.2f});
        camera.GetTransform().SetEulerAngles({8.0f, 180.0f, 0.0f});
        GameObject& sun = world.CreateGameObject("Sun");
        sun.AddComponent<Light>().SetIntensity(1.1f);
        sun.GetTransform().SetEulerAngles({40.0f, 150.0f, 0.0f});
        GameObject& floor = world.CreateGameObject("Floor");
        auto& ground = floor.AddComponent<MeshRenderer>();
        ground.SetPrimitive(PrimitiveType::Plane);
        ground.GetMaterial().SetColor({0.22f, 0.24f, 0.26f, 1.0f});

        // Facing the camera (+Z towards it), left to right on screen: idle, aiming, waving.
        // The aimer turns to its left (screen right), so that its aim is seen from the side.
        GameObject& idle = rig.Robot({1.9f, 0.0f, 0.0f}, 10.0f);
        GameObject& aimer = rig.Robot({0.5f, 0.0f, 0.0f}, -60.0f);
        GameObject& waver = rig.Robot({-2.7f, 0.0f, -0.8f}, -15.0f);

        GameObject& target = world.CreateGameObject("Target");
        target.GetTransform().SetPosition({-1.1f, 1.35f, 1.3f});
        auto& box = target.AddComponent<MeshRenderer>();
        box.SetPrimitive(PrimitiveType::Box);
        box.GetMaterial().SetColor({0.9f, 0.2f, 0.2f, 1.0f});
        target.GetTransform().SetLocalScale(glm::vec3(0.18f));
        auto& glow = target.AddComponent<ParticleSystem>();
        glow.shape = ParticleShape::Sphere;
        glow.radius = 1.0f;
        glow.startSpeed = {0.05f, 0.25f};
        glow.startSize = {0.05f, 0.12f};
        glow.startLifetime = {0.6f, 1.0f};
        glow.rateOverTime = 50.0f;
        glow.startColor = {1.0f, 0.6f, 0.2f, 0.9f};
        glow.endColor = {1.0f, 0.2f, 0.1f, 0.0f};
        glow.simulationSpace = ParticleSpace::World;
        glow.randomSeed = 3;
        target.AddComponent<ParticleSystemRenderer>().SetAdditive(true);

        world.Step(1.0f / 30.0f);  // controllers load, bones bind
        Animator& aiming = *aimer.GetComponent<Animator>();
        aiming.SetLayerWeight(1, 1.0f);
        aiming.SetBool("Aim", true);
        auto& aim = *aimer.GetComponent<AimIK>();
        aim.SetTarget(&target);
        aim.SetIKPositionWeight(1.0f);
        auto& look = *aimer.GetComponent<LookIK>();
        look.SetTarget(&target);
        // The left hand holds on below the right one, as the aim rig keeps it on the weapon.
        auto& hands = *aimer.GetComponent<LimbIK>();
        hands.leftHand.positionWeight = 1.0f;
        Transform& grip = *hands.RightHandBone();
        Animator& waving = *waver.GetComponent<Animator>();
        for (int frame = 0; frame < 40; ++frame) {
            if (frame == 5)
                waving.SetTrigger("Gesture");
            hands.leftHand.position = grip.Position() + grip.Rotation() * glm::vec3(0.0f, 0.12f, 0.06f);
            world.Step(1.0f / 30.0f);
        }
        ASSERT_TRUE(waving.GetCurrentAnimatorStateInfo(0).IsName("Gesture"));

        const engine::Texture shot =
            tarnwell_testing::CaptureScreen(*render, kWidth, kHeight, "tarnwell_robots.png");

        const glm::u8vec4 background = shot.GetPixel(5, kHeight - 5);
        const auto drawn = [&](const glm::vec3& world) {
            const glm::vec3 s = cam.WorldToScreenPoint(world);
            const glm::u8vec4 p = shot.GetPixel(static_cast<int>(s.x), static_cast<int>(s.y));
            return std::abs(p.r - background.r) + std::abs(p.g - background.g) +
                       std::abs(p.b - background.b) >
                   30;
        };
        for (GameObject* robot : {&idle, &aimer, &waver}) {
            SCOPED_TRACE(robot->Name());
            EXPECT_TRUE(
                drawn(robot->Find("Root/Hips/Spine_01/Spine_02/Spine_03")->GetTransform().Position()));
            EXPECT_TRUE(drawn(robot->Find("Root/Hips/Spine_01/Spine_02/Spine_03/Neck/Head")
                                  ->GetTransform()
                                  .TransformPoint({0, 0.1f, 0})));
        }
        // The aimer's hand is raised towards the target; the waver's is above its head.
        const glm::vec3 idleHand = idle.Find(kRightHand)->GetTransform().Position();
        const glm::vec3 aimHand = aimer.Find(kRightHand)->GetTransform().Position();
        const glm::vec3 waveHand = waver.Find(kRightHand)->GetTransform().Position();
        EXPECT_LT(idleHand.y, 1.0f);
        EXPECT_GT(aimHand.y, 1.2f);
        EXPECT_GT(waveHand.y, 1.6f);
        EXPECT_TRUE(drawn(target.GetTransform().Position()));
    }
    device.reset();
}

}  // namespace
}  // namespace engine
