// The player's character holding a rifle at its hand, aimed, with a shot just out of the barrel;
// and a character whose aim rig turns the rifle and its laser sight onto a target. Each is drawn
// off screen and written to the temporary folder as a PNG to look at; the checks make sure what
// matters is drawn where it stands.

#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "tests/inventory/ArmedWorld.h"
#include "tests/support/Screenshot.h"

#include <gtest/gtest.h>

namespace tarnwell::inventory::testing {
namespace {

constexpr int kWidth = 960;
constexpr int kHeight = 540;

// Pixels off the backdrop in a small square around a screen point.
int DrawnAround(const engine::Texture& shot, glm::vec3 screen, glm::u8vec4 backdrop, int radius) {
    int drawn = 0;
    for (int y = static_cast<int>(screen.y) - radius; y <= static_cast<int>(screen.y) + radius; ++y) {
        for (int x = static_cast<int>(screen.x) - radius; x <= static_cast<int>(screen.x) + radius; ++x) {
            if (x >= 0 && y >= 0 && x < kWidth && y < kHeight && shot.GetPixel(x, y) != backdrop)
                ++drawn;
        }
    }
    return drawn;
}

std::unique_ptr<engine::GraphicsDevice> OffscreenDevice() {
    engine::GraphicsSettings settings;
    settings.width = kWidth;
    settings.height = kHeight;
    settings.visible = false;
    settings.vsync = false;
    return engine::GraphicsDevice::Create(settings);
}

// The main camera at `from` looking at `at` over a dark backdrop, and a sun.
engine::Camera& Stage(engine::World& world, glm::vec3 from, glm::vec3 at, float fieldOfView) {
    engine::GameObject& eye = world.CreateGameObject("Camera");
    eye.SetTag("MainCamera");
    auto& camera = eye.AddComponent<engine::Camera>();
    camera.SetFieldOfView(fieldOfView);
    camera.SetClearFlagsName("SolidColor");
    camera.SetBackgroundColor(glm::vec4(0.08f, 0.09f, 0.12f, 1));
    eye.GetTransform().SetPosition(from);
    eye.GetTransform().LookAt(at);
    engine::GameObject& sun = world.CreateGameObject("Sun");
    sun.AddComponent<engine::Light>();
    sun.GetTransform().SetEulerAngles(glm::vec3(50, -60, 0));
    return camera;
}

TEST(ArmedRenderTest, ACharacterAimsItsRifleAndAShotLeavesTheBarrel) {
    std::unique_ptr<engine::GraphicsDevice> device = OffscreenDevice();
    ASSERT_NE(device, nullptr) << "no off-screen GL ES context";
    {
        ArmedWorld armed(device.get());
        Inventory& hero = armed.Character();
        auto rifle = armed.Weapon("Rifle.weapon", "RifleShell.ammo", 30);
        ASSERT_TRUE(hero.AddInventoryItem(rifle));
        const auto slot = hero.InventorySlots()[0];
        auto& held = armed.WieldReady(hero, slot);
        held.Activate(&hero.Owner(), rifle);
        armed.StepSeconds(2.0f);

        engine::Camera& camera = Stage(armed.world, {1.5f, 3.5f, -3.5f}, {1.0f, 1.0f, 0.5f}, 40.0f);

        rifle->GetCommands(&hero.Owner())[0]->Execute(slot);
        armed.Steps(1);
        const auto shots = armed.world.FindObjectsOfType<actors::BallisticObject>();
        ASSERT_EQ(shots.size(), 1u);
        // One physics step later the shot is a metre or so out of the barrel.
        armed.Steps(1);
        ASSERT_EQ(armed.world.FindObjectsOfType<actors::BallisticObject>().size(), 1u);

        auto& render = *armed.world.FindModule<engine::RenderSystem>();
        const engine::Texture shot =
            tarnwell_testing::CaptureScreen(render, kWidth, kHeight, "tarnwell_armed_character.png");

        const glm::u8vec4 backdrop = shot.GetPixel(2, 2);
        const engine::GameObject* hand =
            hero.Owner().Find("Root/Hips/Spine_01/Spine_02/Spine_03/Clavicle_R/Shoulder_R/Elbow_R/Hand_R");
        ASSERT_NE(hand, nullptr);
        EXPECT_EQ(rifle->GameObject()->Parent(), hand);
        EXPECT_GT(DrawnAround(shot, camera.WorldToScreenPoint(hand->GetTransform().Position()), backdrop, 12),
                  40);
        EXPECT_GT(
            DrawnAround(shot, camera.WorldToScreenPoint(shots[0]->GetTransform().Position()), backdrop, 6),
            4);
    }
    device.reset();
}

TEST(ArmedRenderTest, AWieldedRiflesBarrelAndLaserPointAtTheAimedTarget) {
    std::unique_ptr<engine::GraphicsDevice> device = OffscreenDevice();
    ASSERT_NE(device, nullptr) << "no off-screen GL ES context";
    {
        ArmedWorld armed(device.get());
        Inventory& hero = armed.Character();
        auto* facade = hero.Owner().GetComponent<actors::AimIKFacade>();
        ASSERT_NE(facade, nullptr) << "the template brings the aim rig";
        auto rifle = armed.Weapon("Rifle.weapon", "RifleShell.ammo", 30);
        ASSERT_TRUE(hero.AddInventoryItem(rifle));
        auto& held = armed.WieldReady(hero, hero.InventorySlots()[0]);
        held.Activate(&hero.Owner(), rifle);

        // Off to the right and ahead, about chest high: the rifle has to turn to reach it.
        engine::GameObject& target = armed.world.CreateGameObject("Target");
        target.GetTransform().SetPosition({2.5f, 1.3f, 6.0f});
        target.GetTransform().SetLocalScale(glm::vec3(0.4f));
        auto& look = target.AddComponent<engine::MeshRenderer>();
        look.SetPrimitive(engine::PrimitiveType::Sphere);
        engine::Material red;
        red.SetShader("Unlit");
        red.SetColor({1.0f, 0.2f, 0.1f, 1.0f});
        look.SetMaterials({red});
        facade->SetIKPosition(target.GetTransform().Position());
        facade->SetIKPositionWeight(1);
        armed.StepSeconds(1.0f);

        engine::GameObject* aim = held.Owner().FindChild("Aim");
        ASSERT_NE(aim, nullptr);
        const engine::Transform& barrel = aim->GetTransform();
        const glm::vec3 toTarget = glm::normalize(target.GetTransform().Position() - barrel.Position());
        EXPECT_GT(glm::dot(barrel.Forward(), toTarget), 0.97f) << "the barrel points at the target";
        ASSERT_NE(held.PreviewVisual(), nullptr);
        EXPECT_TRUE(held.PreviewVisual()->ActiveInHierarchy()) << "raised: the laser shows";
        EXPECT_GT(glm::dot(held.PreviewVisual()->GetTransform().Forward(), toTarget), 0.97f);

        engine::Camera& camera = Stage(armed.world, {-4.0f, 3.5f, -2.5f}, {1.2f, 1.2f, 3.0f}, 45.0f);
        armed.Steps(1);

        auto& render = *armed.world.FindModule<engine::RenderSystem>();
        const engine::Texture shot =
            tarnwell_testing::CaptureScreen(render, kWidth, kHeight, "tarnwell_rifle_aims_at_target.png");
        const glm::u8vec4 backdrop = shot.GetPixel(2, 2);
        EXPECT_GT(DrawnAround(shot, camera.WorldToScreenPoint(target.GetTransform().Position()), backdrop, 8),
                  40);
        // Halfway along the laser, between the barrel and the target, the beam is drawn.
        const glm::vec3 halfway = glm::mix(barrel.Position(), target.GetTransform().Position(), 0.5f);
        EXPECT_GT(DrawnAround(shot, camera.WorldToScreenPoint(halfway), backdrop, 3), 0);
    }
    device.reset();
}

}  // namespace
}  // namespace tarnwell::inventory::testing
