// The main menu's loadout and store views: built hidden while the menu loads, shown in place of
// the main canvas, a purchase in the store view reaching the loadout view on "Back", and the
// loadout rebuilt by every "Back" with exactly one title layout left; the menu camera's view of
// the character beside each view's panel, and the loadout wheel around it in the loadout view.

#include "core/commands/EquipItemCommand.h"
#include "core/commands/PurchaseItemCommand.h"
#include "core/contracts/inventory/IInventory.h"
#include "engine/cameras/StateDrivenCamera.h"
#include "engine/render/Camera.h"
#include "engine/ui/LayoutGroup.h"
#include "screens/ThreeDimentionalMainMenu.h"
#include "tests/screens/StoreScenario.h"
#include "ui/LoadoutInventory.h"

#include <gtest/gtest.h>

#include <functional>

namespace tarnwell::screens {
namespace {

using testing::StoreScenario;

// Opens the main menu on a given save and switches between its main, loadout and store views,
// checking that they stay in step with each other. A purchase changes the save at once, but the
// loadout view learns of it only when "Back" rebuilds it, so the tests go through "Back" before
// looking for the new card. Commands, panels and buttons are therefore fetched again after a
// rebuild. The last test follows the camera and the loadout wheel through the same views.
class MainMenuStoreViewsTest : public StoreScenario {
protected:
    std::shared_ptr<ThreeDimentionalMainMenu> menu;

    // The menu is a service of the scene, so the test's share of it is released before the base
    // takes the world down.
    void TearDown() override {
        menu.reset();
        StoreScenario::TearDown();
    }
    // The save goes first, since the views are filled from it while the menu loads. Seeing "Play"
    // is not enough: loading may still be going on, so up to 200 more frames are stepped until the
    // menu reports that it is done.
    void OpenMenu(const core::PlayerInventoryData& save) {
        WriteSave(save);
        Open("MainMenu", "Play");
        menu = SceneService<ThreeDimentionalMainMenu>();
        for (int i = 0; i < 200 && !menu->Loaded(); ++i) Frame();
        ASSERT_TRUE(menu->Loaded());
        Frames(2);
        ClearEvents();
    }
    // Counts the direct children of the loadout canvas that are still alive, whatever their names.
    // Objects already destroyed can still be listed as children and are skipped, so 1 means that
    // the old layout is gone and nothing else was left beside the new one.
    [[nodiscard]] size_t TitleLayouts() const {
        size_t count = 0;
        engine::GameObject& canvas = menu->LoadoutCanvas()->Owner();
        for (size_t i = 0; i < canvas.ChildCount(); ++i) count += canvas.Child(i).Alive() ? 1 : 0;
        return count;
    }
};

TEST_F(MainMenuStoreViewsTest, BothViewsWaitHiddenWithTheirGridsAndHorizontalContentGroups) {
    OpenMenu(PistolOnly(9000));
    EXPECT_FALSE(menu->LoadoutCanvas()->Owner().ActiveSelf());
    EXPECT_FALSE(menu->StoreCanvas()->Owner().ActiveSelf());
    const MainMenuStoreCanvases& views = menu->StoreCanvases();
    EXPECT_EQ(views.EquipCommands().size(), 2u) << "the pistol and the default sword";
    EXPECT_FALSE(views.PurchaseCommands().empty());
    // Both groups must be horizontal and have no vertical group beside it.
    for (engine::GameObject* group : {views.LoadoutContentGroupPanel(), views.StoreContentGroupPanel()}) {
        ASSERT_NE(group, nullptr);
        auto* horizontal = group->GetComponent<engine::HorizontalLayoutGroup>();
        ASSERT_NE(horizontal, nullptr);
        EXPECT_EQ(group->GetComponent<engine::VerticalLayoutGroup>(), nullptr);
        EXPECT_EQ(horizontal->padding.left, 30) << "the title layout's padding kept";
    }
    EXPECT_EQ(menu->LoadoutCanvas()->WorldCamera(), menu->MainCanvas()->WorldCamera());
    const auto texts = TextsOf("MainMenu");
    // The loading messages are looked for among the menu's texts after loading, so they must still
    // be there once the menu is ready.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Getting player inventory data"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Processing data for purchasable: Shotgun (1)"),
              texts.end());
}

TEST_F(MainMenuStoreViewsTest, AWeaponBoughtInTheStoreViewIsEquippedInTheLoadoutViewAfterBack) {
    OpenMenu(PistolOnly(9000));
    menu->ShowStoreView();
    Frames(2);
    EXPECT_FALSE(menu->MainCanvas()->Owner().ActiveSelf());
    ASSERT_TRUE(menu->StoreCanvas()->Owner().ActiveSelf());
    ui::UiElementBase* shotgun = ButtonFor<core::PurchaseItemCommand>("BuyItem", "Shotgun.weapon");
    ASSERT_NE(shotgun, nullptr);
    ClickOn(*shotgun);
    Frames(6);
    EXPECT_EQ(shotgun->Command()->Message(), "Owned");
    // The save started with 9000, so the shotgun has cost 6000, and the new balance is already
    // written.
    EXPECT_FLOAT_EQ(ReadSave().Money, 3000);
    EXPECT_EQ(menu->StoreCanvases().EquipCommands().size(), 2u) << "not before Back";

    Click("Back");
    EXPECT_TRUE(menu->MainCanvas()->Owner().ActiveSelf());
    EXPECT_FALSE(menu->StoreCanvas()->Owner().ActiveSelf());
    EXPECT_EQ(TitleLayouts(), 1u) << "the old layout is gone by the next frame";
    // The rebuilt loadout view now has the pistol, the sword and the shotgun, against two commands
    // before "Back".
    EXPECT_EQ(menu->StoreCanvases().EquipCommands().size(), 3u);

    menu->ShowLoadoutView();
    Frames(2);
    // Looked up only now, because the shotgun had no equip card before the rebuild.
    ui::UiElementBase* equip = ButtonFor<core::EquipItemCommand>("EquipItem", "Shotgun.weapon");
    ASSERT_NE(equip, nullptr);
    ClickOn(*equip);
    Frames(6);
    EXPECT_EQ(equip->Command()->Message(), "Equipped");
    EXPECT_TRUE(ReadSave().ActiveLoadout->Contains("Shotgun.weapon"));
    auto* inventory = menu->Player()->GetComponent<core::IInventory>();
    ASSERT_NE(inventory->ActiveInventorySlot(), nullptr);
    EXPECT_EQ(inventory->ActiveInventorySlot()->Item()->PrefabName(), "Shotgun.weapon")
        << "the model holds it";

    Click("Back");
    // A second "Back" rebuilds the view once more; the count would grow here if layouts piled up.
    EXPECT_EQ(TitleLayouts(), 1u);
    engine::GameObject* group = menu->StoreCanvases().LoadoutContentGroupPanel();
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(menu->Player() != nullptr);
    EXPECT_NE(menu->LoadoutCanvas()->Owner().FindChild("Main Panel"), nullptr);
}

TEST_F(MainMenuStoreViewsTest, EachViewFramesTheCharacterBesideItsPanelAndTheLoadoutShowsTheWheel) {
    OpenMenu(PistolOnly(9000));
    engine::Camera* camera = menu->MainCanvas()->WorldCamera();
    ASSERT_NE(camera, nullptr);
    auto* views = camera->Owner().GetComponent<engine::StateDrivenCamera>();
    ASSERT_NE(views, nullptr);
    const auto wheels = world->FindObjectsOfType<ui::LoadoutInventory>(true);
    ASSERT_EQ(wheels.size(), 1u) << "the loadout wheel is made with the model";
    ui::LoadoutInventory& wheel = *wheels.front();
    // Where the middle of the character shows, as a share of the picture's width.
    auto across = [&] {
        const glm::vec3 body = menu->Player()->GetTransform().Position() + glm::vec3(0.0f, 0.9f, 0.0f);
        return camera->WorldToScreenPoint(body).x / static_cast<float>(camera->PixelWidth());
    };
    struct Case {
        const char* view;
        std::function<void()> show;
        float from, to;
        bool wheelShown;
    };
    // Run in order on one menu, each case starting from the view the last one left. "Back" in the
    // third returns from the loadout view, which also shows that the wheel is hidden again before
    // the store view opens.
    const Case cases[] = {
        {"MainMenuView", [] {}, 0.45f, 0.55f, false},
        {"LoadoutView", [&] { menu->ShowLoadoutView(); }, 0.15f, 0.35f, true},
        {"MainMenuView", [&] { Click("Back"); }, 0.45f, 0.55f, false},
        {"StoreView", [&] { menu->ShowStoreView(); }, 0.08f, 0.25f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        c.show();
        Frames(90);  // the camera's move between views takes 0.6 s
        ASSERT_NE(views->LiveChild(), nullptr);
        EXPECT_EQ(views->LiveChild()->Owner().Name(), c.view);
        EXPECT_GT(across(), c.from);
        EXPECT_LT(across(), c.to);
        ASSERT_NE(wheel.GetCanvas(), nullptr);
        EXPECT_EQ(wheel.GetCanvas()->Enabled(), c.wheelShown);
    }
    EXPECT_EQ(wheel.Owner().Parent(), menu->Player()) << "the wheel stands around the character";

    // Equipping the blade in the loadout view turns the wheel to its button.
    Click("Back");
    menu->ShowLoadoutView();
    Frames(2);
    ui::UiElementBase* blade = ButtonFor<core::EquipItemCommand>("EquipItem", "Sword.weapon");
    ASSERT_NE(blade, nullptr);
    ClickOn(*blade);
    Frames(2);
    EXPECT_EQ(blade->Command()->Message(), "Equipped");
    const auto& buttons = wheel.Wheel()->Buttons();
    ASSERT_EQ(buttons.size(), 2u);
    const auto last = std::find_if(buttons.begin(), buttons.end(),
                                   [](const auto& b) { return b.info->name == "Particle Blade"; });
    // Checked before the button's angle is read, since a search without a match gives the end
    // iterator.
    ASSERT_NE(last, buttons.end());
    // The wheel's turn about the last axis is 270 degrees less the button's own angle, so a button
    // at 90 would need 180.
    const glm::quat toward = engine::Transform::FromEuler({310.0f, 0.0f, 270.0f - last->angle});
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped. The product is the cosine of half the angle between the two, and 1e-4 below 1
    // allows about 1.6 degrees.
    EXPECT_NEAR(std::abs(glm::dot(wheel.TargetRotation(), toward)), 1.0f, 1e-4f);
}

}  // namespace
}  // namespace tarnwell::screens
