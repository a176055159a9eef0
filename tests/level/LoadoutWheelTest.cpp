// The loadout wheel around the player's character, made from its template in a scene where the
// player stands: it hangs itself under the character, shows exactly while the interface object
// "Loadout" is active, and turns toward the item added last, a share (frame time / 0.3) of the
// way each frame.

#include "core/contracts/ui/IUiRepository.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/level/WeaponHud.h"
#include "ui/LoadoutInventory.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

namespace tarnwell::ui {
namespace {

using tarnwell_testing::WeaponHud;

// Equal rotations, either sign of the quaternion.
void ExpectSameTurn(const glm::quat& a, const glm::quat& b) {
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-4f);
}

TEST(LoadoutWheelTest, TheWheelStandsAroundThePlayerShowsWithTheLoadoutAndTurnsToTheItemAdded) {
    WeaponHud hud(3);
    engine::World& world = hud.run.test.world;
    // The loadout view's interface object.
    engine::GameObject& loadout = world.CreateGameObject("Loadout");
    engine::RectTransform::Ensure(loadout);
    loadout.AddComponent<engine::Canvas>();
    engine::GameObject* made =
        hud.scope->Resolve<core::IUiRepository>()->GetPrefabInstance("LoadoutWheel.UICanvas");
    ASSERT_NE(made, nullptr);
    hud.run.test.Steps(2);
    auto* wheel = made->GetComponent<LoadoutInventory>();
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(made->Parent(), hud.player) << "hung under the character";
    EXPECT_EQ(made->GetTransform().LocalPosition(), glm::vec3(0.0f));
    ASSERT_NE(wheel->Wheel(), nullptr);
    ASSERT_NE(wheel->GetCanvas(), nullptr);
    ASSERT_EQ(wheel->Items().size(), 1u) << "the sword";
    ExpectSameTurn(wheel->TargetRotation(), engine::Transform::FromEuler({310.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(wheel->GetCanvas()->Enabled());
    loadout.SetActive(false);
    hud.run.test.Steps(1);
    EXPECT_FALSE(wheel->GetCanvas()->Enabled());
    EXPECT_FALSE(wheel->Wheel()->Enabled());
    loadout.SetActive(true);
    hud.run.test.Steps(1);
    EXPECT_TRUE(wheel->GetCanvas()->Enabled());
    EXPECT_TRUE(wheel->Wheel()->Enabled());

    ASSERT_TRUE(hud.inventory->AddInventoryItem(hud.Item("Pistol.weapon")));
    ASSERT_TRUE(hud.inventory->AddInventoryItem(hud.Item("Rifle.weapon")));
    ASSERT_EQ(wheel->Items().size(), 3u);
    const auto& buttons = wheel->Wheel()->Buttons();
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_EQ(buttons[2].info->name, hud.inventory->InventorySlots()[2]->Item()->Name());
    EXPECT_EQ(buttons[2].info->key, "2");
    const glm::quat target = engine::Transform::FromEuler({310.0f, 0.0f, 270.0f - buttons[2].angle});
    ExpectSameTurn(wheel->TargetRotation(), target);

    engine::Transform& turned = wheel->GetCanvas()->Owner().GetTransform();
    for (int frame = 0; frame < 3; ++frame) {
        const glm::quat before = turned.LocalRotation();
        hud.run.test.Steps(1);
        const float share = world.GetClock().DeltaTime() / LoadoutInventory::kTurnSeconds;
        ExpectSameTurn(turned.LocalRotation(), glm::slerp(before, target, share));
    }
    hud.run.test.Seconds(3.0f);
    ExpectSameTurn(turned.LocalRotation(), target);
}

}  // namespace
}  // namespace tarnwell::ui
