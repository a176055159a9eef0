// The player aiming at an enemy, drawn off screen and written to the temporary folder as a PNG
// to look at: the packaged player and enemy characters, the rifle in the player's hand, the
// automatic shoot controller choosing the enemy and the aim rig turning the arms to it.

#include "ShootingWorld.h"
#include "actors/AimIKFacade.h"
#include "core/wiring/CoreComponents.h"
#include "engine/anim/AnimationAssets.h"
#include "engine/assets/AssetStore.h"
#include "engine/ik/IkSolvers.h"
#include "engine/ik/IkSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderSystem.h"

#include <filesystem>
#include <fstream>

namespace actors_test {
namespace {

constexpr int kWidth = 960;
constexpr int kHeight = 540;

/// Made before the world and gone after it: the world's renderer holds GL objects of its context.
struct OffscreenDevice {
    std::unique_ptr<engine::GraphicsDevice> device;
};

class AutoShootRenderTest : public OffscreenDevice, public ShootingWorld {
protected:
    engine::RenderSystem* render = nullptr;
    engine::AssetStore* assets = nullptr;

    void SetUp() override {
        engine::GraphicsSettings settings;
        settings.width = kWidth;
        settings.height = kHeight;
        settings.visible = false;
        settings.vsync = false;
        device = engine::GraphicsDevice::Create(settings);
        ASSERT_NE(device, nullptr) << "no off-screen GL ES context";
        engine::RegisterRenderComponents(world.Registry());
        engine::RegisterAnimationComponents(world.Registry());
        engine::RegisterIkComponents(world.Registry());
        core::RegisterCoreComponents(world.Registry());
        assets = &world.AddModule(
            std::make_unique<engine::AssetStore>(engine::AssetStore::DefaultRoot(), world.Registry()));
        render = &world.AddModule(std::make_unique<engine::RenderSystem>(device.get()));
        ShootingWorld::SetUp();
        world.AddModule(std::make_unique<engine::IkSystem>());
    }

    engine::GameObject& FromTemplate(const char* path, glm::vec3 at, float yaw) {
        auto asset = assets->LoadTemplate(path);
        engine::InstantiateOptions options;
        options.position = at;
        options.rotation = engine::Transform::FromEuler({0, yaw, 0});
        return world.Instantiate(asset->root, options);
    }
};

TEST_F(AutoShootRenderTest, ThePlayerAimsTheRifleAtTheEnemyInFront) {
    Floor();
    auto& ground = Object("Ground", {0, -0.05f, 3});
    ground.GetTransform().SetLocalScale({14, 0.1f, 14});
    ground.AddComponent<engine::MeshRenderer>().SetPrimitive(engine::PrimitiveType::Box);
    // The player as it ships, armed and controlled as composition would do it.
    engine::GameObject& body =
        FromTemplate("Prefabs/Characters/PlayerCyberPunk.PlayerUnitActor", {0, 0, 0}, 0);
    body.SetName("Walker.PlayerUnitActor");
    body.SetTag("Player");
    auto& controllerCapsule = body.AddComponent<engine::CharacterController>();
    controllerCapsule.SetCenter({0, 1, 0});
    auto& movable = body.AddComponent<actors::Movable>();
    movable.Init(std::make_shared<actors::PlayerMoveDriver>(&controllerCapsule, *configs->GetConfigFor(&body),
                                                            configs, clips));
    auto& facade = body.AddComponent<actors::AimIKFacade>();
    facade.ik = body.GetComponent<engine::LimbIK>();
    facade.look = body.GetComponent<engine::LookIK>();
    facade.recoil = body.GetComponent<engine::RecoilIK>();
    facade.hitReaction = body.GetComponent<engine::HitReactionIK>();
    auto& bag = body.AddComponent<OneSlotInventory>();
    engine::Transform* hand = body.GetComponent<engine::LimbIK>()->RightHandBone();
    ASSERT_NE(hand, nullptr);
    auto rifleAsset = assets->LoadTemplate("Prefabs/Weapons/Rifle.weapon");
    engine::InstantiateOptions inHand;
    inHand.parent = &hand->Owner();
    engine::GameObject& held = world.Instantiate(rifleAsset->root, inHand);
    held.SetName("Rifle.weapon");
    held.AddComponent<WeaponObjectDouble>(journal);
    rifle = std::make_shared<RifleItem>(configs->GetConfigFor("Rifle.weapon"), journal, -1);
    rifle->SetGameObject(&held);
    bag.slot->Add(rifle);
    facade.SetTransform(&held);
    auto& controller = body.CreateChild("AutoShoot.playerController")
                           .AddComponent<actors::PlayerAutoShootController>(stick, bus, configs);
    controller.SetConfig(10.0f, 110.0f, {16, 17});
    controller.Init(body);

    // An enemy ahead and to the left, facing the player.
    engine::GameObject& cop = FromTemplate("Prefabs/Characters/Cop.unitActor", {-2.5f, 0, 7}, 160);
    cop.SetName("Trooper.Enemy");
    cop.SetLayer(static_cast<int>(core::Layers::Enemy));
    auto& capsule = cop.AddComponent<engine::CapsuleCollider>();
    capsule.SetCenter({0, 1, 0});
    capsule.SetHeight(2.0f);
    capsule.SetRadius(0.4f);
    cop.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
    cop.AddComponent<actors::UnitActor>(bus, configs).Init(100, 2, 0, 0, 0);

    engine::GameObject& eye = world.CreateGameObject("Camera");
    eye.SetTag("MainCamera");
    auto& camera = eye.AddComponent<engine::Camera>();
    camera.SetFieldOfView(45);
    camera.SetClearFlagsName("SolidColor");
    camera.SetBackgroundColor(glm::vec4(0.08f, 0.09f, 0.12f, 1));
    eye.GetTransform().SetPosition({5.5f, 2.6f, -2.5f});
    eye.GetTransform().LookAt({-0.8f, 1.1f, 3.0f});
    engine::GameObject& sun = world.CreateGameObject("Sun");
    sun.AddComponent<engine::Light>();
    sun.GetTransform().SetEulerAngles({50, -30, 0});

    for (int i = 0; i < 30; ++i) world.Step(1.0f / 50.0f);

    EXPECT_EQ(controller.CurrentTarget(), &cop);
    EXPECT_GT(Fired(), 0);
    auto* aim = body.GetComponent<engine::AimIK>();
    ASSERT_NE(aim->AimTransform(), nullptr);
    const engine::Transform& aimed = aim->AimTransform()->GetTransform();
    const glm::vec3 toTarget = cop.GetComponent<actors::UnitActor>()->GetTargetPosition() - aimed.Position();
    EXPECT_GT(glm::dot(glm::normalize(aimed.Rotation() * aim->axis), glm::normalize(toTarget)), 0.95f)
        << "the rifle points at the enemy";

    engine::Texture shot(kWidth, kHeight);
    render->SetActiveTexture(nullptr);
    render->ReadPixels(shot, {0, 0, kWidth, kHeight});
    const auto png = shot.EncodeToPNG();
    std::ofstream(std::filesystem::temp_directory_path() / "tarnwell_player_aiming.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    int drawn = 0;
    const glm::u8vec4 backdrop = shot.GetPixel(2, kHeight - 3);
    for (int y = 0; y < kHeight; y += 4)
        for (int x = 0; x < kWidth; x += 4) drawn += shot.GetPixel(x, y) != backdrop ? 1 : 0;
    EXPECT_GT(drawn, 2000) << "the characters show";
}

}  // namespace
}  // namespace actors_test
