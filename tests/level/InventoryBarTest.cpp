// The inventory bar of a level in a scene that binds it in place of the do-nothing one: the
// player's slots as buttons in the display's "InventoryPanel", kept current by the player's
// InventoryUI; a tapped slot becomes the active one, with its border and its item's commands.

#include "core/contracts/ui/IGuiStrategy.h"
#include "core/contracts/ui/ISnapshotFactory.h"
#include "core/saves/WeaponInventoryItemMetaData.h"
#include "engine/log/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/level/WeaponHud.h"
#include "ui/hud/HudParts.h"
#include "ui/hud/InventoryUI.h"
#include "ui/hud/UnitActorInventoryUi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarnwell::ui {
namespace {

using tarnwell_testing::WeaponHud;

// The fixture hands this to WeaponHud, and its cast to UnitActorInventoryUi depends on this
// binding: with another implementation bound, the cast would give null.
void BindTheBar(engine::Container& scope) {
    scope.Bind<core::IUnitActorInventoryUI>().To<UnitActorInventoryUi>().AsSingle();
}

// Finds the content by its tag, so the order of the button's children does not matter. A button
// without such a child breaks the precondition of at(0).
engine::GameObject& Content(UiSlot& slot) {
    return *TaggedChildren(*slot.ButtonObject, kLinkContentTag).at(0);
}

// Gives the text of the first part with that name. The "(none)" result keeps a missing part apart
// from an empty text, so a check against "" fails when the part is not there at all.
std::string TextOf(engine::GameObject& content, std::string_view part) {
    for (auto* text : content.GetComponentsInChildren<engine::Text>(true)) {
        if (text->Owner().Name() == part)
            return text->GetText();
    }
    return "(none)";
}

// Reads the image's enabled flag, not the active state of the border object. Both the child and
// its image must exist, since neither is checked for null.
bool BorderShown(UiSlot& slot) {
    return ChildNamed(*slot.ButtonObject, kBorderPart)->GetComponent<engine::Image>()->Enabled();
}

// Starts each test with four slots, the sword in slot 0, the pistol with 12 rounds in slot 1, and
// slots 2 and 3 empty. The tests rely on these positions.
class InventoryBarTest : public ::testing::Test {
protected:
    // Uses EXPECT because googletest's ASSERT macros cannot return from a constructor. A missing
    // component leaves the bar null, Slots() then gives an empty list, and the size check that
    // opens each test stops it there.
    InventoryBarTest() : hud(4, &BindTheBar) {
        auto* ui = hud.player->GetComponent<InventoryUI>();
        EXPECT_NE(ui, nullptr) << "composition gives the player its InventoryUI";
        bar = ui != nullptr ? dynamic_cast<UnitActorInventoryUi*>(ui->InventoryUi().get()) : nullptr;
        EXPECT_NE(bar, nullptr) << "the scene's bar";
        // The sword is the character's own; the pistol is picked up in the level.
        EXPECT_TRUE(hud.inventory->AddInventoryItem(hud.Item(
            "Pistol.weapon", {std::make_shared<core::WeaponInventoryItemMetaData>("PistolShell.ammo", 12)})));
        hud.run.test.Steps(2);
    }

    // An empty list for a missing bar turns a null dereference into a plain failure of the size
    // check.
    [[nodiscard]] std::vector<UiSlot*> Slots() const {
        return bar != nullptr ? bar->Slots() : std::vector<UiSlot*>{};
    }

    WeaponHud hud;
    // Borrowed from the player's InventoryUI, not owned here.
    UnitActorInventoryUi* bar = nullptr;
};

TEST_F(InventoryBarTest, FourSlotsTwoFilledGiveFourButtonsInSlotOrderTwoWithPictureAndCount) {
    const std::vector<UiSlot*> slots = Slots();
    ASSERT_EQ(slots.size(), 4u);
    // A reference to the inventory's own list, so the button's slot can be compared with the very
    // slot at the same index.
    const auto& inventorySlots = hud.inventory->InventorySlots();
    engine::GameObject* panel = slots[0]->ButtonObject->Parent();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Name(), "InventoryPanel");
    for (size_t i = 0; i < slots.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(slots[i]->InventorySlot, inventorySlots[i]);
        // Compares addresses: child i of the panel must be the very object that slot i holds as
        // its button.
        EXPECT_EQ(&panel->Child(i), slots[i]->ButtonObject.Get()) << "in slot order";
        engine::GameObject& content = Content(*slots[i]);
        // The sword and the pistol fill indices 0 and 1, so 2 and 3 must look empty.
        const bool filled = i < 2;
        const engine::Image* icon = FirstImageNamed(content, kIconPart);
        ASSERT_NE(icon, nullptr);
        // The equality works both ways: a filled slot must have the Filled image type and an empty
        // one must not.
        EXPECT_EQ(icon->type == engine::ImageType::Filled, filled) << "a picture of the item, filled";
        EXPECT_EQ(TextOf(content, kCountPart), filled ? "1" : "");
    }
    EXPECT_EQ(TextOf(Content(*slots[1]), kMetaDataPart), "12") << "the pistol's rounds";
    EXPECT_EQ(TextOf(Content(*slots[0]), kMetaDataPart), "") << "the sword has no rounds";
    EXPECT_EQ(TextOf(Content(*slots[2]), kMetaDataPart), "");

    // A display without an "InventoryPanel" gets no bar, and says so.
    UnitActorInventoryUi bare(hud.scope->Resolve<core::IGuiStrategy>(),
                              hud.scope->Resolve<core::ISnapshotFactory>());
    // Freshly created and given no children, so the search for the panel has nothing to find.
    engine::GameObject& nowhere = hud.run.test.world.CreateGameObject("Nowhere");
    bare.Initialise(*hud.inventory, *hud.player, &nowhere);
    EXPECT_TRUE(bare.Slots().empty());
    bool warned = false;
    // The whole log is searched, since other lines may come before or after the warning.
    for (const auto& line : hud.run.log.Lines())
        warned = warned || line.text.find("no InventoryPanel to hold the slots") != std::string::npos;
    EXPECT_TRUE(warned);
}

TEST_F(InventoryBarTest, ATappedSlotBecomesActiveWithItsBorderAndItsItemsCommands) {
    const std::vector<UiSlot*> slots = Slots();
    ASSERT_EQ(slots.size(), 4u);
    for (UiSlot* slot : slots) {
        ASSERT_FALSE(slot->ButtonObject->FindInDescendants("LockPanel")->ActiveSelf())
            << "a slot button is open";
    }
    hud.Tap(*slots[1]->ButtonObject);
    EXPECT_EQ(hud.inventory->ActiveInventorySlot(), slots[1]->InventorySlot);
    // With i == 1 as the expected value, the loop also proves that the other three borders are
    // off.
    for (size_t i = 0; i < slots.size(); ++i) EXPECT_EQ(BorderShown(*slots[i]), i == 1) << i;
    const auto& commands = slots[1]->InventorySlot->Item()->GetCommands(hud.player);
    // Handles instead of plain pointers, because the buttons are to be destroyed later in the test
    // and a handle to a destroyed object reads as null.
    std::vector<engine::Handle<engine::GameObject>> buttons;
    for (engine::GameObject* button : bar->CommandButtons()) buttons.emplace_back(button);
    ASSERT_EQ(buttons.size(), commands.size());
    // Guards buttons[0] below, and keeps the later loop over the old buttons from passing on an
    // empty list.
    ASSERT_FALSE(buttons.empty());
    EXPECT_EQ(buttons[0]->Parent()->Name(), "ActionPanel");

    hud.Tap(*slots[0]->ButtonObject);
    EXPECT_EQ(hud.inventory->ActiveInventorySlot(), slots[0]->InventorySlot);
    EXPECT_TRUE(BorderShown(*slots[0]));
    EXPECT_FALSE(BorderShown(*slots[1]));
    // The old buttons are checked for destruction after a frame has run, not straight after the
    // tap.
    hud.run.test.Steps(1);
    for (const auto& old : buttons) EXPECT_EQ(old.Get(), nullptr) << "the pistol's commands are gone";
    EXPECT_EQ(bar->CommandButtons().size(),
              hud.inventory->InventorySlots()[0]->Item()->GetCommands(hud.player).size());

    // An empty slot: its border, no commands.
    hud.Tap(*slots[3]->ButtonObject);
    // The tapped slot becomes active although it holds no item.
    EXPECT_EQ(hud.inventory->ActiveInventorySlot(), slots[3]->InventorySlot);
    EXPECT_TRUE(BorderShown(*slots[3]));
    EXPECT_FALSE(BorderShown(*slots[0]));
    EXPECT_TRUE(bar->CommandButtons().empty());
}

TEST_F(InventoryBarTest, ADropLowersTheCountAndTheLastOneClearsPictureAndCount) {
    const std::vector<UiSlot*> slots = Slots();
    ASSERT_EQ(slots.size(), 4u);
    const auto slot = slots[1]->InventorySlot;
    // The reports are made by hand, straight to the component, so the test sets the slot's state
    // itself before each one.
    auto& reports = *hud.player->GetComponent<InventoryUI>();
    // As the drop sequence reports to the holder's interface: the count already lowered.
    slot->SetCount(2.0f);
    reports.OnAddInventoryItem(slot);
    EXPECT_EQ(TextOf(Content(*slots[1]), kCountPart), "2");
    slot->SetCount(1.0f);
    reports.OnDropInventoryItem(slot);
    EXPECT_EQ(TextOf(Content(*slots[1]), kCountPart), "1");
    // One pistol is still left, so the picture must stay.
    EXPECT_TRUE(FirstImageNamed(Content(*slots[1]), kIconPart)->GetSprite().has_value());
    slot->SetCount(0.0f);
    // The item goes before the report, so the bar is told of a slot that has neither count nor
    // item.
    slot->SetItem(nullptr);
    reports.OnDropInventoryItem(slot);
    // A change of the active slot may redraw the bar as well, and it must not bring the old
    // picture or count back.
    reports.OnActiveSlotChange();
    EXPECT_FALSE(FirstImageNamed(Content(*slots[1]), kIconPart)->GetSprite().has_value());
    EXPECT_EQ(TextOf(Content(*slots[1]), kCountPart), "");
    hud.run.test.Steps(1);
    EXPECT_EQ(TextOf(Content(*slots[1]), kCountPart), "") << "kept empty every frame";
    EXPECT_EQ(TextOf(Content(*slots[1]), kMetaDataPart), "");
}

}  // namespace
}  // namespace tarnwell::ui
