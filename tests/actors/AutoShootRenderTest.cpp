// The player aiming at an enemy, drawn off screen and written to the temporary folder as a PNG
// to look at: the packaged player with its rifle wielded as the game does it, a packaged enemy in
// front, the automatic shoot controller choosing the enemy and the aim rig turning the rifle to it.

#include "actors/AimIKFacade.h"
#include "actors/Movable.h"
#include "actors/PlayerAutoShootController.h"
#include "actors/PlayerMoveDriver.h"
#include "actors/UnitActor.h"
#include "core/contracts/actors/IInputManager.h"
#include "core/prefabs/Layers.h"
#include "core/settings/PlayerControllerSettings.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "tests/inventory/ArmedWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace actors_test {
namespace {

using namespace tarnwell;
using inventory::testing::ArmedWorld;

// Builds a complete scene on a hidden graphics device, lets it run for 0.6 seconds and then checks
// both the game state and the picture. The hero gets a character controller, a movement driver, a
// rifle and a shoot controller in that order, and an enemy, camera and light follow before time
// advances. Afterwards the target, the shots fired and the barrel's direction are read from the
// world, and the last frame is saved and sampled.
constexpr int kWidth = 960;
constexpr int kHeight = 540;

// A zero destination leaves the hero standing, so it stays where the fixed camera looks.
struct StillStick final : core::IInputManager {
    glm::vec3 GetDestination() override { return glm::vec3(0.0f); }
};

TEST(AutoShootRenderTest, ThePlayerAimsTheRifleAtTheEnemyInFront) {
    engine::GraphicsSettings settings;
    settings.width = kWidth;
    settings.height = kHeight;
    settings.visible = false;
    // Without vertical sync the frames are not held to a display's refresh rate.
    settings.vsync = false;
    std::unique_ptr<engine::GraphicsDevice> device = engine::GraphicsDevice::Create(settings);
    ASSERT_NE(device, nullptr) << "no off-screen GL ES context";
    {
        // The world is handed a plain pointer to the device, so this inner scope destroys the
        // world before the device is reset at the end.
        ArmedWorld armed(device.get());
        // Loading is run to its end here, since the cop is later requested from the store by name
        // and used at once.
        armed.Run(armed.store->LoadAssetsAsync({"Cop.unitActor"}));
        engine::World& world = armed.world;
        auto& ground = world.CreateGameObject("Ground");
        // A unit box scaled to 0.1 thick and lowered by half of that has its top at y = 0, the
        // height at which the cop is placed. In depth it reaches from -4 to 10, beyond the cop at
        // 7.
        ground.GetTransform().SetPosition({0, -0.05f, 3});
        ground.GetTransform().SetLocalScale({14, 0.1f, 14});
        ground.AddComponent<engine::MeshRenderer>().SetPrimitive(engine::PrimitiveType::Box);
        ground.AddComponent<engine::BoxCollider>();

        // The player, armed and bound as composition does it.
        inventory::Inventory& bag = armed.Character();
        engine::GameObject& hero = bag.Owner();
        auto& capsule = hero.AddComponent<engine::CharacterController>();
        capsule.SetCenter({0, 1, 0});
        // The driver takes a pointer to the character controller, so that component has to be
        // added first.
        hero.AddComponent<actors::Movable>().Init(std::make_shared<actors::PlayerMoveDriver>(
            &capsule, *armed.configs->GetConfigFor(&hero), armed.configs, armed.clips));
        // The template brings the aim rig.
        ASSERT_NE(hero.GetComponent<actors::AimIKFacade>(), nullptr);
        const auto slot = bag.InventorySlots()[0];
        ASSERT_TRUE(slot->Add(armed.Weapon("Rifle.weapon", "RifleShell.ammo", 200)));
        // The slot must already hold the rifle, and the weapon has to be wielded before the shoot
        // controller can find a target with it.
        armed.WieldReady(bag, slot);
        auto& controllerObject = hero.CreateChild("AutoShoot.playerController");
        auto& controller = controllerObject.AddComponent<actors::PlayerAutoShootController>(
            std::make_shared<StillStick>(), armed.bus, armed.configs);
        // The configuration is looked up for the controller's child object, not for the hero, so
        // the child's name matters.
        const auto& shooting = armed.configs->GetConfigFor(&controllerObject)
                                   ->GetConfigurationValue<core::PlayerControllerSettings>(
                                       core::Config::PlayerControllerSettings);
        controller.SetConfig(shooting.RotationSpeed, shooting.AngleTreshHold, shooting.Layers);
        controller.Init(hero);

        // An enemy ahead and to the left, facing the player, too tough to fall in the picture.
        engine::GameObject* cop = armed.store->GetGameObject(
            "Cop.unitActor", {-2.5f, 0, 7}, engine::Transform::FromEuler({0, 160, 0}), false);
        ASSERT_NE(cop, nullptr);
        // The controller picks targets by layer, so the cop has to be on the enemy layer to be
        // considered.
        cop->SetLayerRecursively(static_cast<int>(core::Layers::Enemy));
        auto& body = cop->AddComponent<engine::CapsuleCollider>();
        // A height of 2 centred at 1 makes the capsule reach from the feet at 0 to 2.
        body.SetCenter({0, 1, 0});
        body.SetHeight(2.0f);
        body.SetRadius(0.4f);
        // A kinematic body is not moved by gravity or impacts, so the cop stays where it was
        // placed.
        cop->AddComponent<engine::Rigidbody>().SetIsKinematic(true);
        auto& enemy = cop->AddComponent<actors::UnitActor>(armed.bus, armed.configs);
        enemy.Init(100000.0f, 2.0f, 0.0f, 0.0f, 0.0f);

        engine::GameObject& eye = world.CreateGameObject("Camera");
        eye.SetTag("MainCamera");
        auto& camera = eye.AddComponent<engine::Camera>();
        camera.SetFieldOfView(45);
        camera.SetClearFlagsName("SolidColor");
        camera.SetBackgroundColor(glm::vec4(0.08f, 0.09f, 0.12f, 1));
        eye.GetTransform().SetPosition({-8.0f, 2.6f, 2.5f});
        // The view centres close to the midpoint between the origin and the cop, (-1.25, 3.5) in x
        // and z, so that both fit in the frame.
        eye.GetTransform().LookAt({-1.2f, 1.1f, 3.4f});
        engine::GameObject& sun = world.CreateGameObject("Sun");
        sun.AddComponent<engine::Light>();
        sun.GetTransform().SetEulerAngles({50, -30, 0});

        armed.StepSeconds(0.6f);

        EXPECT_EQ(controller.CurrentTarget(), cop);
        EXPECT_GT(armed.Count(core::EventType::WeaponFired), 0);
        const engine::GameObject* barrel = slot->Item()->GameObject()->FindChild("Barrel");
        ASSERT_NE(barrel, nullptr);
        // The direction is taken from the barrel itself, as the rifle is held away from the body's
        // centre. The limit of 0.97 allows about 14 degrees.
        const glm::vec3 toTarget = enemy.GetTargetPosition() - barrel->GetTransform().Position();
        EXPECT_GT(glm::dot(barrel->GetTransform().Forward(), glm::normalize(toTarget)), 0.97f)
            << "the rifle points at the enemy";

        engine::Texture shot(kWidth, kHeight);
        auto* render = world.FindModule<engine::RenderSystem>();
        render->SetActiveTexture(nullptr);
        render->ReadPixels(shot, {0, 0, kWidth, kHeight});
        const auto png = shot.EncodeToPNG();
        // Binary mode keeps the PNG bytes from newline translation. An earlier picture of the same
        // name is overwritten.
        std::ofstream(std::filesystem::temp_directory_path() / "tarnwell_player_aiming.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        int drawn = 0;
        // This pixel near a corner stands for the background, so the camera must be placed to
        // leave that corner empty. Each sample that differs from it counts as drawn, the ground
        // included.
        const glm::u8vec4 backdrop = shot.GetPixel(2, kHeight - 3);
        for (int y = 0; y < kHeight; y += 4)
            for (int x = 0; x < kWidth; x += 4) drawn += shot.GetPixel(x, y) != backdrop ? 1 : 0;
        // Sampling every fourth pixel both ways gives 240 by 135, or 32400 samples, so 2000 is
        // about 6 percent of the frame.
        EXPECT_GT(drawn, 2000) << "the characters show";
    }
    device.reset();
}

}  // namespace
}  // namespace actors_test
