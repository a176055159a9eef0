// The weapon control and the inventory bar as a phone shows them, drawn off screen over a level
// and left in the temporary folder: "tarnwell_weapon_wheel.png" with the wheel open over the
// dimmed level, "tarnwell_inventory_bar.png" with the pistol in hand and the bar of four slots.

#include "core/saves/WeaponInventoryItemMetaData.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderSystem.h"
#include "tests/level/WeaponHud.h"
#include "tests/support/Screenshot.h"
#include "ui/hud/InventoryWheel.h"
#include "ui/hud/UnitActorInventoryUi.h"

#include <gtest/gtest.h>

namespace tarnwell::ui {
namespace {

// A phone held sideways, 20:9, at the smaller sizes phones draw at.
constexpr int kWidth = 1600;
constexpr int kHeight = 720;

glm::vec3 Pixel(const engine::Texture& shot, glm::vec2 at) {
    return glm::vec3(shot.GetPixel(static_cast<int>(at.x), static_cast<int>(at.y))) / 255.0f;
}

TEST(WeaponHudRenderTest, TheWheelAndTheBarShowOnAPhoneScreen) {
    std::unique_ptr<engine::GraphicsDevice> device = tarnwell_testing::HiddenDevice(kWidth, kHeight);
    ASSERT_NE(device, nullptr) << "no off-screen GL ES context";
    tarnwell_testing::EngineModules modules = tarnwell_testing::HeadlessRender();
    modules.device = device.get();
    modules.renderSize = glm::ivec2(kWidth, kHeight);
    tarnwell_testing::WeaponHud hud(
        4,
        [](engine::Container& scope) {
            scope.Bind<core::IUnitActorInventoryUI>().To<UnitActorInventoryUi>().AsSingle();
        },
        modules);
    auto rounds = [](const char* ammo, int count) {
        return core::ItemMetadataList{std::make_shared<core::WeaponInventoryItemMetaData>(ammo, count)};
    };
    ASSERT_TRUE(hud.inventory->AddInventoryItem(hud.Item("Pistol.weapon", rounds("PistolShell.ammo", 12))));
    ASSERT_TRUE(hud.inventory->AddInventoryItem(hud.Item("Rifle.weapon", rounds("RifleShell.ammo", 30))));
    InventoryWheel* control = nullptr;
    for (auto* found : hud.run.test.world.FindObjectsOfType<InventoryWheel>(true)) control = found;
    ASSERT_NE(control, nullptr);
    hud.run.test.Steps(30);

    hud.Tap(*control->CurrentItemDisplay);
    ASSERT_TRUE(control->Wheel()->IsEnabled());
    hud.run.test.Steps(10);
    const engine::Texture wheel =
        tarnwell_testing::CaptureScreen(*hud.run.test.render, kWidth, kHeight, "tarnwell_weapon_wheel.png");
    // The wheel's glass ring left of its centre is the game's dark blue.
    const glm::vec3 ring =
        Pixel(wheel, glm::vec2(kWidth / 2, kHeight / 2) + glm::vec2(-0.4f * kHeight * 0.9f, 0.0f));
    EXPECT_GT(ring.b, ring.r);

    hud.Tap(*control->Wheel()->Buttons()[1].object);  // the pistol
    hud.run.test.Seconds(1.0f);
    ASSERT_EQ(hud.inventory->ActiveInventorySlot(), hud.inventory->InventorySlots()[1]);
    const engine::Texture bar =
        tarnwell_testing::CaptureScreen(*hud.run.test.render, kWidth, kHeight, "tarnwell_inventory_bar.png");
    // The fire button's warm disc at the bottom right.
    const glm::vec2 fire = hud.Centre(control->MainCommandButton->Owner());
    const glm::vec3 warm = Pixel(bar, fire + glm::vec2(0.0f, 40.0f));
    EXPECT_GT(warm.r, warm.b);
}

}  // namespace
}  // namespace tarnwell::ui
