// The heads-up display of a level as its generator and composition make it: the player's canvas
// and on-screen controls hide with the level, the player's health bar over the screen, every
// other character's in the world above it, each kept current by the actor it belongs to.

#include "actors/UnitActor.h"
#include "core/device/RotateTowardsCamera.h"
#include "core/game/WithHealthBar.h"
#include "core/prefabs/IGamePrefabRepository.h"
#include "engine/ui/OnScreenControls.h"
#include "engine/ui/RectTransform.h"
#include "level/PrefabSpawner.h"
#include "tests/level/LevelRun.h"
#include "ui/hud/ActorDialog.h"
#include "ui/hud/DescendantSearch.h"
#include "ui/hud/HealthBar.h"
#include "ui/hud/InGameUI.h"
#include "ui/hud/InGameUIStack.h"
#include "ui/hud/StickController.h"

#include <gtest/gtest.h>

namespace tarnwell::level {
namespace {

using tarnwell_testing::EmptyLevel;
using tarnwell_testing::LevelRun;

// Player and enemy canvases carry the same name, so the search has to start from the character in
// question. It finds hidden canvases too, which the checks on inactive ones rely on.
engine::Canvas& HudOf(engine::GameObject& character) {
    engine::GameObject* hud = ui::FirstDescendantNamed(character, "PlayerHud.UICanvas");
    EXPECT_NE(hud, nullptr) << character.Name();
    return *hud->GetComponent<engine::Canvas>();
}

// For parts that are sure to exist below the character, whether shown or hidden: the result is
// dereferenced at once.
engine::GameObject& Part(engine::GameObject& character, const char* name) {
    return *ui::FirstDescendantNamed(character, name);
}

class HeadsUpDisplayTest : public ::testing::Test {
protected:
    HeadsUpDisplayTest() {
        auto level = EmptyLevel("Hud");
        // A floor of 9 × 9 cells, 10 to 18 each way, with the player on its middle cell, 14. It
        // leaves room around the player for the droid spawned below.
        for (int r = 10; r <= 18; ++r)
            for (int c = 10; c <= 18; ++c) level->Map().At(r, c) = "Default.terrain";
        level->Enemies().At(14, 14) = "PlayerCyberPunk.PlayerUnitActor";
        run.Save(*level);
        // The level must be saved before it can be opened, and the scope and the player exist only
        // once it is open. These checks are EXPECT because a constructor cannot use the fatal
        // ASSERT.
        EXPECT_TRUE(run.Open("Hud", "Tests"));
        scope = run.test.world.ActiveScene()->Scope();
        player = run.Generator()->GetPlayer1();
        // As a wave brings its enemies: spawned on the mesh with a bar in the world.
        PrefabSpawner spawner(*scope, scope->Resolve<core::IGamePrefabRepository>());
        enemy = spawner.SpawnEnemyUnit("Droid.unitActor", 3.0f, player->GetTransform().Position(), true);
        EXPECT_NE(enemy, nullptr);
        // Lets the actors run their first frames, in which the bars take their starting values.
        // Without these steps the tests would read bars that are not yet filled in.
        run.test.Steps(2);
    }

    LevelRun run;
    // The scope and both characters belong to the world inside run; these pointers only look at
    // them and are good for as long as the level stays loaded.
    engine::Container* scope = nullptr;
    engine::GameObject* player = nullptr;
    engine::GameObject* enemy = nullptr;
};

TEST_F(HeadsUpDisplayTest, ThePlayersBarIsOnTheScreenAndEveryOtherCharactersStandsInTheWorldAboveIt) {
    engine::Canvas& own = HudOf(*player);
    EXPECT_EQ(own.GetRenderMode(), engine::RenderMode::ScreenSpaceOverlay);
    EXPECT_EQ(own.SortingOrder(), -1);
    EXPECT_FLOAT_EQ(own.PlaneDistance(), 2.0f);
    EXPECT_NE(own.Owner().GetComponent<ui::InGameUI>(), nullptr);
    EXPECT_NE(player->GetComponent<ui::HealthBar>(), nullptr);
    EXPECT_TRUE(Part(*player, "CharacterIcon").ActiveSelf());

    engine::Canvas& above = HudOf(*enemy);
    EXPECT_EQ(above.GetRenderMode(), engine::RenderMode::WorldSpace);
    EXPECT_NE(above.Owner().GetComponent<core::RotateTowardsCamera>(), nullptr);
    // A canvas is laid out in large units and shrunk to fit the world: 150 units at a scale of
    // 0.01 make 1.5 units across, before the character's own scale.
    EXPECT_EQ(above.Owner().GetTransform().LocalScale(), glm::vec3(0.01f));
    const float height = enemy->GetTransform().LocalScale().y;
    // The offset grows with the character's scale: at a height of 1 the bar sits at 2.2, at a
    // height of 2 at 4.2.
    EXPECT_NEAR(above.Owner().GetTransform().LocalPosition().y, 2.0f * height + 0.2f, 1e-4f);
    EXPECT_EQ(engine::RectTransform::Of(above.Owner())->SizeDelta(), glm::vec2(150.0f, 150.0f));
    // Points are the player's; the droid starts without a shield.
    EXPECT_FALSE(Part(*enemy, "Points").ActiveSelf());
    EXPECT_FALSE(Part(*enemy, "Shield").ActiveSelf());
    EXPECT_TRUE(Part(*player, "Shield").ActiveSelf());
    const auto* icon = Part(*enemy, "CharacterIcon").GetComponent<engine::Image>();
    EXPECT_TRUE(icon->GetSprite().has_value()) << "the droid's picture";

    // A crate's bar has no picture.
    engine::GameObject* crate =
        scope->Resolve<core::IGamePrefabRepository>()->GetGameObject("WoodenCrate.gameObject");
    ASSERT_NE(crate, nullptr);
    // The crate is no unit, so the bar is put on it directly here instead of by the spawner.
    core::WithHealthBar(*crate, *scope, engine::RenderMode::WorldSpace);
    EXPECT_FALSE(Part(*crate, "CharacterIcon").ActiveSelf());
}

TEST_F(HeadsUpDisplayTest, TheBarsFollowTheActorsHealthAndShowWhileItIsATarget) {
    auto* actor = enemy->GetComponent<actors::UnitActor>();
    ASSERT_NE(actor, nullptr);
    auto* health = Part(*enemy, "Health").GetComponentInChildren<engine::ValueBar>(true);
    // Primed on the actor's first frame with its bar.
    EXPECT_FLOAT_EQ(health->Current(), actor->Health());
    EXPECT_FLOAT_EQ(health->Maximum(), actor->InitialHealth);
    // A quarter of the initial health is lost, which leaves the fill at 0.75. No step is run in
    // between: the bar must change within the call itself.
    actor->TakeDamage(actor->InitialHealth / 4.0f);
    EXPECT_FLOAT_EQ(health->Current(), actor->Health());
    EXPECT_NEAR(health->fill->FillAmount(), 0.75f, 1e-4f);
    // Far more than the droid can hold, to show that the fill stops at 1.
    actor->RestoreHealth(1e6f);
    EXPECT_FLOAT_EQ(health->fill->FillAmount(), 1.0f);
    // Hides the whole canvas object rather than the bar alone, so HudOf has to find it while it is
    // inactive.
    actor->SetIsActiveTarget(false);
    EXPECT_FALSE(HudOf(*enemy).Owner().ActiveSelf());
    actor->SetIsActiveTarget(true);
    EXPECT_TRUE(HudOf(*enemy).Owner().ActiveSelf());

    // Checked on the player, since the droid's shield part is hidden at the start.
    auto* shield = Part(*player, "Shield").GetComponentInChildren<engine::ValueBar>(true);
    auto* own = player->GetComponent<actors::UnitActor>();
    EXPECT_FLOAT_EQ(shield->Current(), own->Shield());
}

TEST_F(HeadsUpDisplayTest, TheCanvasAndTheControlsHideWhenTheLevelEndsAndTheStickIsPutAway) {
    ui::InGameUIStack* stack = nullptr;
    // Keeps the last one found; the null check after the loop catches a level that has none.
    for (auto* found : run.test.world.FindObjectsOfType<ui::InGameUIStack>(true)) stack = found;
    ASSERT_NE(stack, nullptr);
    auto* display = stack->Owner().GetComponent<ui::InGameUI>();
    ASSERT_NE(display, nullptr);
    engine::OnScreenJoystick* stick = nullptr;
    for (auto* found : run.test.world.FindObjectsOfType<engine::OnScreenJoystick>(true)) stick = found;
    ASSERT_NE(stick, nullptr);
    EXPECT_EQ(stick->JoystickName(), "Movement");
    // The controls have a canvas and an InGameUI of their own, apart from the display's, so each
    // must hide by itself when the level ends.
    engine::GameObject* controls = stick->Owner().Parent();
    ASSERT_NE(controls->GetComponent<ui::InGameUI>(), nullptr);
    EXPECT_TRUE(display->GetCanvas()->Enabled());

    // The player's death stands for the end of the level here. Both canvases are then disabled as
    // components, while the stick's object is deactivated altogether.
    run.bus->TriggerEvent(core::EventType::PlayerDeath);
    run.test.Steps(1);
    EXPECT_FALSE(display->GetCanvas()->Enabled());
    EXPECT_FALSE(controls->GetComponent<engine::Canvas>()->Enabled());
    EXPECT_FALSE(stick->Owner().ActiveSelf());
}

TEST_F(HeadsUpDisplayTest, ASpeechBubbleIsMadeHiddenAboveItsCharacter) {
    core::WithActorDialog(*enemy, *scope, engine::RenderMode::WorldSpace);
    auto* dialog = enemy->GetComponent<ui::ActorDialog>();
    ASSERT_NE(dialog, nullptr);
    engine::GameObject& bubble = Part(*enemy, "ActorDialog.UICanvas");
    EXPECT_FALSE(bubble.ActiveSelf());
    EXPECT_NE(bubble.GetComponent<ui::InGameUI>(), nullptr);
    EXPECT_EQ(engine::RectTransform::Of(bubble)->SizeDelta(), glm::vec2(300.0f, 100.0f));
    const float height = enemy->GetTransform().LocalScale().y;
    // At a height of 1 this is 2.7, half a unit above the health bar's 2.2, so the bubble and the
    // bar do not share a place.
    EXPECT_NEAR(bubble.GetTransform().LocalPosition().y, 0.2f + 2.5f * height, 1e-4f);
    // The bubble is made hidden, so it is switched on first and given its text afterwards.
    dialog->SetActive(true);
    dialog->UpdateDialog("Halt!");
    EXPECT_TRUE(bubble.ActiveSelf());
    EXPECT_EQ(Part(*enemy, "DialogContent").GetComponentInChildren<engine::Text>(true)->GetText(), "Halt!");
}

}  // namespace
}  // namespace tarnwell::level
