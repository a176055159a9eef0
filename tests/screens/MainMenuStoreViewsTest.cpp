// The main menu's loadout and store views: built hidden while the menu loads, shown in place of
// the main canvas, a purchase in the store view reaching the loadout view on "Back", and the
// loadout rebuilt by every "Back" with exactly one title layout left.

#include "core/commands/EquipItemCommand.h"
#include "core/commands/PurchaseItemCommand.h"
#include "core/contracts/inventory/IInventory.h"
#include "engine/ui/LayoutGroup.h"
#include "screens/ThreeDimentionalMainMenu.h"
#include "tests/screens/StoreScenario.h"

#include <gtest/gtest.h>

namespace tarnwell::screens {
namespace {

using testing::StoreScenario;

class MainMenuStoreViewsTest : public StoreScenario {
protected:
    std::shared_ptr<ThreeDimentionalMainMenu> menu;

    void TearDown() override {
        menu.reset();
        StoreScenario::TearDown();
    }
    void OpenMenu(const core::PlayerInventoryData& save) {
        WriteSave(save);
        Open("MainMenu", "Play");
        menu = SceneService<ThreeDimentionalMainMenu>();
        for (int i = 0; i < 200 && !menu->Loaded(); ++i) Frame();
        ASSERT_TRUE(menu->Loaded());
        Frames(2);
        ClearEvents();
    }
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
    for (engine::GameObject* group : {views.LoadoutContentGroupPanel(), views.StoreContentGroupPanel()}) {
        ASSERT_NE(group, nullptr);
        auto* horizontal = group->GetComponent<engine::HorizontalLayoutGroup>();
        ASSERT_NE(horizontal, nullptr);
        EXPECT_EQ(group->GetComponent<engine::VerticalLayoutGroup>(), nullptr);
        EXPECT_EQ(horizontal->padding.left, 30) << "the title layout's padding kept";
    }
    EXPECT_EQ(menu->LoadoutCanvas()->WorldCamera(), menu->MainCanvas()->WorldCamera());
    const auto texts = TextsOf("MainMenu");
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
    EXPECT_FLOAT_EQ(ReadSave().Money, 3000);
    EXPECT_EQ(menu->StoreCanvases().EquipCommands().size(), 2u) << "not before Back";

    Click("Back");
    EXPECT_TRUE(menu->MainCanvas()->Owner().ActiveSelf());
    EXPECT_FALSE(menu->StoreCanvas()->Owner().ActiveSelf());
    EXPECT_EQ(TitleLayouts(), 1u) << "the old layout is gone by the next frame";
    EXPECT_EQ(menu->StoreCanvases().EquipCommands().size(), 3u);

    menu->ShowLoadoutView();
    Frames(2);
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
    EXPECT_EQ(TitleLayouts(), 1u);
    engine::GameObject* group = menu->StoreCanvases().LoadoutContentGroupPanel();
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(menu->Player() != nullptr);
    EXPECT_NE(menu->LoadoutCanvas()->Owner().FindChild("Main Panel"), nullptr);
}

}  // namespace
}  // namespace tarnwell::screens
