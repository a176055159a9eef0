// A mini level drawn off screen mid-fight and written to the temporary folder as a PNG to look
// at: floor tiles, crates (one just broken, its loot in the air), two enemies, the player, a
// rocket on its way and the game camera, all made through the template store.

#include "actors/DamageableObject.h"
#include "core/contracts/inventory/IInventory.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "tests/composers/ComposedWorld.h"
#include "tests/support/Screenshot.h"

#include <set>

namespace tarnwell::composition_test {
namespace {

constexpr int kWidth = 960;
constexpr int kHeight = 540;

// One context for the run: it must outlive every world that draws with it.
engine::GraphicsDevice* OffScreenDevice() {
    static std::unique_ptr<engine::GraphicsDevice> device;
    if (device != nullptr)
        return device.get();
    engine::GraphicsSettings settings;
    settings.width = kWidth;
    settings.height = kHeight;
    settings.visible = false;
    settings.vsync = false;
    device = engine::GraphicsDevice::Create(settings);
    return device.get();
}

class MiniLevel : public ComposedWorld {
protected:
    engine::RenderSystem* render = nullptr;

    void BeforeSetUp() override {
        if (engine::GraphicsDevice* device = OffScreenDevice())
            render = &world.AddModule(std::make_unique<engine::RenderSystem>(device));
    }
};

TEST_F(MiniLevel, IsDrawnMidFight) {
    ASSERT_NE(render, nullptr) << "no off-screen GL ES context";
    Floor(11);
    Make("MetalCrate.gameObject", {-2, 0.5f, 2});
    engine::GameObject& broken = Make("AmmoCrate.gameObject", {2, 0.5f, 2});
    std::vector<engine::GameObject*> armed = {&Make("Droid.unitActor", {-1.5f, 0, 3.5f}),
                                              &Make("Cop.unitActor", {1.5f, 0, 4}),
                                              &Make("PlayerCyberPunk.PlayerUnitActor", {0, 0, -1.5f})};
    engine::GameObject& rocket = Make("RocketMissileFire.projectile", {0.5f, 1.2f, 0.5f});
    rocket.GetComponent<engine::Rigidbody>()->SetVelocity({0, 0, 6});
    engine::GameObject& eye = Make("GameCamera.camera");
    eye.SetTag("MainCamera");
    eye.GetComponent<engine::Camera>()->SetFieldOfView(45);
    eye.GetTransform().SetPosition({0, 7, -7});
    eye.GetTransform().LookAt({0, 0.5f, 1.5f});
    world.CreateGameObject("Sun", scene).AddComponent<engine::Light>();
    world.Step(kStep);
    for (engine::GameObject* character : armed) {
        auto* inventory = character->GetComponent<core::IInventory>();
        inventory->ActiveSlotChange(inventory->InventorySlots()[0]);
    }
    Seconds(0.2f);
    broken.GetComponent<actors::DamageableObject>()->TakeDamage(1000.0f);
    Seconds(0.35f);

    const engine::Texture shot =
        tarnwell_testing::CaptureScreen(*render, kWidth, kHeight, "tarnwell_mini_level.png");

    // The floor fills the lower half and the characters and crates stand out from it.
    std::set<int> colours;
    for (int y = kHeight / 4; y < kHeight; y += 3)
        for (int x = 0; x < kWidth; x += 3) {
            const glm::u8vec4 p = shot.GetPixel(x, y);
            colours.insert((p.r / 32) * 64 + (p.g / 32) * 8 + p.b / 32);
        }
    EXPECT_GT(colours.size(), 10u);
}

}  // namespace
}  // namespace tarnwell::composition_test
