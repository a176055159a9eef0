// The loadout screen as the game builds it: the character on its pedestal, one equip button per
// owned item with its counts, equipping and taking off by tap (the save and what the character
// carries change together or not at all), and the layouts of the screen's three shapes.

#include "core/commands/EquipItemCommand.h"
#include "core/contracts/inventory/IInventory.h"
#include "core/settings/GameSettingsLookup.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "screens/ItemButtonLists.h"
#include "screens/LoadoutUiManager.h"
#include "tests/screens/StoreScenario.h"

#include <gtest/gtest.h>

namespace tarnwell::screens {
namespace {

using core::EventType;
using core::OrdnanceInventoryItemMetaData;
using core::SavedItemRecords;
using core::WeaponInventoryItemMetaData;
using testing::StoreScenario;

// Drives the loadout scene through taps on its item cards and compares three views of the result:
// the saved loadout, the items the character carries, and the events and dialogs raised. A test
// writes a save first and then opens the scene, since the screen is built from that save;
// OpenLoadout does both and drops the events of opening, so later checks see only what the test
// caused. Two further tests look at the item descriptions, built straight from given inventory
// entries, and at the layout as the screen size changes under one open scene.
class LoadoutScreenTest : public StoreScenario {
protected:
    std::shared_ptr<LoadoutUiManager> screen;

    // The screen belongs to the scene, so the test's share of it is released before the base takes
    // the world down.
    void TearDown() override {
        screen.reset();
        StoreScenario::TearDown();
    }
    // The save must be written before the scene opens. A failed ASSERT in here leaves only this
    // helper, not the test that called it.
    void OpenLoadout(const core::PlayerInventoryData& save) {
        WriteSave(save);
        Open("Loadout", "Main Menu");
        screen = SceneService<LoadoutUiManager>();
        ASSERT_NE(screen->Player(), nullptr);
        ClearEvents();
    }
    [[nodiscard]] ui::UiElementBase* Item(const std::string& name) const {
        return ButtonFor<core::EquipItemCommand>("EquipItem", name);
    }
    // Needs an opened screen with a character that carries an inventory: both pointers are
    // followed without a check.
    [[nodiscard]] core::IInventory& Carried() const {
        return *screen->Player()->GetComponent<core::IInventory>();
    }
    // Names in slot order with empty slots left out, so a position in the result need not be the
    // slot's index.
    [[nodiscard]] std::vector<std::string> CarriedNames() const {
        std::vector<std::string> out;
        for (const auto& slot : Carried().InventorySlots()) {
            if (slot->Item() != nullptr)
                out.push_back(slot->Item()->PrefabName());
        }
        return out;
    }
    // An empty string stands both for no active slot and for an active slot without an item.
    [[nodiscard]] std::string Held() const {
        const auto slot = Carried().ActiveInventorySlot();
        return slot != nullptr && slot->Item() != nullptr ? slot->Item()->PrefabName() : "";
    }
    // Adds a rifle and its ammunition to the pistol save. The rifle's record names the ammunition
    // entry that holds its stock, which is how 12 and 60 come together as "12 / 60" on the card.
    // Both are owned only; the active loadout is left as PistolOnly made it.
    static core::PlayerInventoryData PistolAndRifle(std::int32_t roundsInRifle, std::int32_t stock) {
        auto save = PistolOnly(0);
        save.Inventory->Add("Rifle.weapon",
                            SavedItemRecords{WeaponInventoryItemMetaData{"RifleShell.ammo", roundsInRifle}});
        save.Inventory->Add("RifleShell.ammo",
                            SavedItemRecords{OrdnanceInventoryItemMetaData{"RifleShell.ammo", stock}});
        return save;
    }
};

TEST_F(LoadoutScreenTest, TappingEquipsAndTakesOffWithTheCharacterHoldingWhatIsEquipped) {
    OpenLoadout(PistolAndRifle(12, 60));
    std::vector<std::string> owned;
    for (const auto& command : screen->EquipCommands())
        owned.push_back(std::dynamic_pointer_cast<core::EquipItemCommand>(command)->Context()->PrefabName());
    // The sword is the character's default, added to the save when the model is made.
    EXPECT_EQ(owned,
              (std::vector<std::string>{"Pistol.weapon", "Rifle.weapon", "RifleShell.ammo", "Sword.weapon"}));
    // Owning is not carrying: four items are listed, but only the pistol is in the active loadout,
    // so the character has just that one.
    EXPECT_EQ(CarriedNames(), std::vector<std::string>{"Pistol.weapon"});
    EXPECT_EQ(Item("Pistol.weapon")->Command()->Message(), "Equipped");
    EXPECT_EQ(Item("Rifle.weapon")->Command()->Message(), "");
    // A card is labelled with the item's name, not with its command.
    const auto rifle = std::dynamic_pointer_cast<core::EquipItemCommand>(Item("Rifle.weapon")->Command());
    ASSERT_NE(Item("Rifle.weapon")->Label(), nullptr);
    EXPECT_EQ(Item("Rifle.weapon")->Label()->GetText(), rifle->Context()->Name());
    // Without this the label check above would also pass if the item's name and the command's verb
    // were the same text.
    EXPECT_NE(rifle->Context()->Name(), "EquipItem");
    // Its ammunition's picture lies inside the card, from the card's left edge.
    const auto card = engine::RectTransform::Of(Item("Rifle.weapon")->Owner())->WorldCorners();
    // One picture is expected, and its corners are compared with the card's: corner 0 gives the
    // left edge and corner 2 the right edge, both in world coordinates.
    const auto pictures = rifle->RichDescription().Get()->GetComponentsInChildren<engine::Image>(true);
    ASSERT_EQ(pictures.size(), 1u);
    const auto picture = engine::RectTransform::Of(pictures[0]->Owner())->WorldCorners();
    EXPECT_GE(picture[0].x, card[0].x);
    EXPECT_LE(picture[2].x, card[2].x);
    EXPECT_EQ(TextsBelow(*Item("Rifle.weapon")->Command()->RichDescription().Get()),
              std::vector<std::string>{"12 / 60"});
    EXPECT_EQ(TextsBelow(*Item("RifleShell.ammo")->Command()->RichDescription().Get()),
              std::vector<std::string>{"60"});

    ClickOn(*Item("Rifle.weapon"));
    // The click is followed by some frames, so that the card's message and the character's items
    // are read after the change has worked through.
    Frames(6);
    EXPECT_EQ(Item("Rifle.weapon")->Command()->Message(), "Equipped");
    EXPECT_EQ(CarriedNames(), (std::vector<std::string>{"Pistol.weapon", "Rifle.weapon"}));
    EXPECT_EQ(Held(), "Rifle.weapon") << "the character holds what was equipped";
    EXPECT_TRUE(ReadSave().ActiveLoadout->Contains("Rifle.weapon")) << "written at once";
    EXPECT_TRUE(raised.empty());

    // A tap on an equipped item takes it off. The rifle is still carried at this point, so the
    // pistol may go.
    ClickOn(*Item("Pistol.weapon"));
    Frames(6);
    EXPECT_EQ(Item("Pistol.weapon")->Command()->Message(), "");
    EXPECT_EQ(CarriedNames(), std::vector<std::string>{"Rifle.weapon"});
    EXPECT_FALSE(ReadSave().ActiveLoadout->Contains("Pistol.weapon"));

    // The last carried item stays.
    ClickOn(*Item("Rifle.weapon"));
    EXPECT_EQ(CarriedNames(), std::vector<std::string>{"Rifle.weapon"});
    EXPECT_TRUE(ReadSave().ActiveLoadout->Contains("Rifle.weapon"));
    // An ASSERT, because the lines below index the first dialog. The order counts too: the failure
    // is raised before the dialog is asked for.
    ASSERT_EQ(raised, (std::vector<EventType>{EventType::OperationFailed, EventType::ShowOverlayDialog}));
    EXPECT_EQ(dialogs[0]->Title, "Cannot unequip!");
    EXPECT_EQ(dialogs[0]->Message, "You must leave at least one item in your inventory.");
    EXPECT_TRUE(CloseDialog());

    // Ammunition is not equipped: only the failure sound's event.
    ClearEvents();
    ClickOn(*Item("RifleShell.ammo"));
    EXPECT_EQ(raised, std::vector<EventType>{EventType::OperationFailed});
    EXPECT_EQ(CarriedNames(), std::vector<std::string>{"Rifle.weapon"});
}

TEST_F(LoadoutScreenTest, AFullLoadoutAndAnEquipTheSaveRefusesLeaveTheSaveAndTheCharacterAsTheyWere) {
    auto save = PistolAndRifle(12, 60);
    save.Inventory->Add("Shotgun.weapon",
                        SavedItemRecords{WeaponInventoryItemMetaData{"ShotgunShell.ammo", 8}});
    // With the rifle equipped as well, the loadout holds two items and is full; the shotgun is
    // owned but has no place left.
    save.ActiveLoadout->Add("Rifle.weapon");
    OpenLoadout(save);
    ASSERT_EQ(CarriedNames(), (std::vector<std::string>{"Pistol.weapon", "Rifle.weapon"}));
    // Read after the screen has opened, so that anything the opening itself added to the save
    // belongs to the state compared against.
    const core::PlayerInventoryData before = ReadSave();
    const std::string held = Held();

    ClickOn(*Item("Shotgun.weapon"));
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0]->Title, "Loadout Full!");
    EXPECT_EQ(ReadSave().ActiveLoadout, before.ActiveLoadout);
    EXPECT_EQ(CarriedNames(), (std::vector<std::string>{"Pistol.weapon", "Rifle.weapon"}));
    EXPECT_TRUE(CloseDialog());

    // The character and the save out of step: the rifle put down behind the save's back. The
    // save refuses to equip it twice, so it is not taken up and the held item stays.
    Carried().RemoveInventoryItem(*Carried().InventorySlots()[1]->Item());
    // Taking the rifle away directly may have raised events of its own; after clearing, the first
    // dialog is the one caused by the tap.
    ClearEvents();
    ClickOn(*Item("Rifle.weapon"));
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0]->Title, "Already Equiped!");
    EXPECT_EQ(CarriedNames(), std::vector<std::string>{"Pistol.weapon"});
    // The held item was noted before either refused tap, so this covers both of them as well as
    // the removal in between.
    EXPECT_EQ(Held(), held);
    EXPECT_EQ(ReadSave().ActiveLoadout, before.ActiveLoadout);
}

TEST_F(LoadoutScreenTest, AnEmptyInventoryMarksTheStoreOnceAndSaysSo) {
    // Every character of the catalogue brings default items, which the repository adds to the save
    // it reads; a character it does not know brings none, so the save stays empty.
    auto save = PistolOnly(0);
    save.PlayerCharacterPrefabName = "Stranger.PlayerUnitActor";
    save.Inventory = core::InventoryEntries{};
    save.ActiveLoadout = core::TextSet{};
    // Opened by hand and not through OpenLoadout, which clears the events at its end and would
    // lose the dialog raised while the screen opens.
    WriteSave(save);
    Open("Loadout", "Main Menu");
    // The extra frames give a repeated mark or dialog time to appear; the exact lists below would
    // then be longer than one entry.
    Frames(10);
    EXPECT_EQ(effects, std::vector<std::string>{"Store"});
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0]->Title, "Inventory is Empty!");
    EXPECT_EQ(dialogs[0]->Message,
              "You have not purchased any weapons or inventory items. Visit the store to buy items.");
    EXPECT_TRUE(Shows("Inventory is Empty!")) << "the dialog is open";
    EXPECT_TRUE(CloseDialog());
}

TEST_F(LoadoutScreenTest, DescriptionsShowTheCountsOfWeaponsAndStocks) {
    OpenLoadout(PistolAndRifle(12, 60));
    // Built from the same scene services the screen's scope offers, but called directly, so that
    // each case can pass its own inventory entries without changing the save or opening the scene
    // again.
    const ItemButtonLists lists(
        {SceneService<core::IPlayerInventoryRepository>(), SceneService<core::IInventoryItemFactory>(),
         SceneService<core::IEventManager>(), SceneService<core::IUserInterfaceStyleFacade>(),
         SceneService<core::ISnapshotFactory>(), SceneService<core::IPrefabConfigurationProvider>(),
         SceneService<core::IGuiStrategy>()});
    auto weapon = [](std::int32_t rounds) {
        return SavedItemRecords{WeaponInventoryItemMetaData{"RifleShell.ammo", rounds}};
    };
    auto stock = [](std::int32_t rounds) {
        return SavedItemRecords{OrdnanceInventoryItemMetaData{"RifleShell.ammo", rounds}};
    };
    // The entries are the whole inventory the description is made from, the texts and pictures are
    // what must be found below the panel it returns, and the first field names the case in a
    // failure message.
    struct Case {
        const char* what;
        const char* item;
        core::InventoryEntries entries;
        std::vector<std::string> texts;
        size_t pictures;
    };
    // The stock is looked up among the entries: 12 rounds with a stock of 60 give "12 / 60", and
    // without a stock entry "12 / 0". A count of -1 means no count is shown, yet a weapon keeps
    // its ammunition picture. A stock shows its own number alone and no picture, and the blade
    // shows neither although its record holds 3.
    const Case cases[] = {
        {"rounds held and in stock",
         "Rifle.weapon",
         {{"Rifle.weapon", weapon(12)}, {"RifleShell.ammo", stock(60)}},
         {"12 / 60"},
         1},
        {"no stock entry", "Rifle.weapon", {{"Rifle.weapon", weapon(12)}}, {"12 / 0"}, 1},
        {"no count", "Rifle.weapon", {{"Rifle.weapon", weapon(-1)}}, {}, 1},
        {"melee",
         "Sword.weapon",
         {{"Sword.weapon", SavedItemRecords{WeaponInventoryItemMetaData{"", 3}}}},
         {},
         0},
        {"a stock", "RifleShell.ammo", {{"RifleShell.ammo", stock(30)}}, {"30"}, 0},
        {"a stock without count", "RifleShell.ammo", {{"RifleShell.ammo", stock(-1)}}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The ending of the item's key decides which of the two builders is asked, as weapons and
        // stocks have separate ones.
        const bool isStock = std::string(c.item).find(".ammo") != std::string::npos;
        engine::GameObject& panel = isStock ? lists.GetRichOrdnanceDescription(c.item, &c.entries)
                                            : lists.GetRichDescription(c.item, &c.entries);
        EXPECT_EQ(TextsBelow(panel), c.texts);
        EXPECT_EQ(panel.GetComponentsInChildren<engine::Image>(true).size(), c.pictures);
    }
}

TEST_F(LoadoutScreenTest, TheCharacterIsLaidOutForPortraitNearSquareAndLandscapeScreens) {
    OpenLoadout(PistolAndRifle(12, 60));
    // The expected values come from the game's own settings, so tuning a position there does not
    // break the test; only the factors 2, 0.7 and 0.8 are fixed here.
    const core::GameSettings& settings =
        *core::FindGameSettings(*SceneService<core::IPrefabConfigurationProvider>());
    ASSERT_NE(screen->PlayerPlatform(), nullptr);
    struct Case {
        glm::ivec2 size;
        glm::vec3 scale, position, platformScale, platformPosition;
        bool horizontal;
    };
    // The order matters, because one open screen goes through all sizes and keeps state between
    // them. Width over height is 0.5625 for portrait, about 1.78 for landscape, and 0.75 and 1 for
    // the two near-square shapes. Portrait comes again at the end to show that the landscape
    // layout is left completely.
    const Case cases[] = {
        {{1080, 1920},
         settings.ModelScale,
         settings.ModelPosition,
         settings.ModelPlatformScale,
         settings.ModelPlatformPosition,
         false},
        {{1920, 1080},
         settings.ModelWideScreenScale * 2.0f,
         settings.ModelWideScreenPosition,
         settings.ModelPlatformWideScreenScale * 2.0f,
         settings.ModelPlatformWideScreenPosition,
         true},
        // Near-square keeps the layout it found: the landscape one before it.
        {{1536, 2048},
         settings.ModelScale * 0.7f,
         settings.ModelWideScreenPosition,
         settings.ModelPlatformScale * 0.8f,
         settings.ModelPlatformPosition,
         true},
        {{1000, 1000},
         settings.ModelScale * 0.7f,
         settings.ModelWideScreenPosition,
         settings.ModelPlatformScale * 0.8f,
         settings.ModelPlatformPosition,
         true},
        {{1080, 1920},
         settings.ModelScale,
         settings.ModelPosition,
         settings.ModelPlatformScale,
         settings.ModelPlatformPosition,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.size.x << " x " << c.size.y);
        world->FindModule<engine::RenderSystem>()->SetHeadlessScreenSize(c.size);
        // The screen has to see the new size in a frame of its own before its layout can be read.
        Frames(3);
        const engine::Transform& model = screen->Player()->GetTransform();
        const engine::Transform& platform = screen->PlayerPlatform()->GetTransform();
        EXPECT_EQ(model.LocalScale(), c.scale);
        // The height is the pedestal's to give: the model settles on it.
        EXPECT_EQ(model.LocalPosition().x, c.position.x);
        EXPECT_EQ(model.LocalPosition().z, c.position.z);
        EXPECT_EQ(platform.LocalScale(), c.platformScale);
        EXPECT_EQ(platform.LocalPosition(), c.platformPosition);
        engine::GameObject* group = screen->ContentGroupPanel();
        ASSERT_NE(group, nullptr);
        // The two checks together demand exactly one kind of layout group: the old one must be
        // gone, not merely joined by the new one.
        EXPECT_EQ(group->GetComponent<engine::HorizontalLayoutGroup>() != nullptr, c.horizontal);
        EXPECT_EQ(group->GetComponent<engine::VerticalLayoutGroup>() != nullptr, !c.horizontal);
        EXPECT_EQ(screen->Player()->Layer(), 5) << "drawn with the interface";
        // The screen's model camera sees the character and its pedestal, on the screen.
        engine::Camera* camera = screen->ModelCamera();
        ASSERT_NE(camera, nullptr);
        EXPECT_TRUE(camera->DrawnWithInterface());
        for (engine::GameObject* shown : {screen->Player(), screen->PlayerPlatform()}) {
            const auto renderers = shown->GetComponentsInChildren<engine::Renderer>();
            // One visible renderer is enough for each object, but any_of is false for an empty
            // list, so an object without renderers fails.
            EXPECT_TRUE(std::any_of(renderers.begin(), renderers.end(), [&](const engine::Renderer* r) {
                return camera->Sees(*r);
            })) << shown->Name();
        }
        // The projected position is in pixels, so at 1080 x 1920 it must lie strictly between 0
        // and 1080 across and between 0 and 1920 up.
        const glm::vec3 at = camera->WorldToScreenPoint(screen->Player()->GetTransform().Position());
        EXPECT_GT(at.x, 0.0f);
        EXPECT_LT(at.x, static_cast<float>(c.size.x));
        EXPECT_GT(at.y, 0.0f);
        EXPECT_LT(at.y, static_cast<float>(c.size.y));
    }
}

}  // namespace
}  // namespace tarnwell::screens
