// The store screen as the game builds it, tapped with the mouse: its articles with prices and
// "Owned", purchases that charge and save, refusals with their feedback, a purchase whose save
// cannot be written, and the part the store screen plays in the main menu.

#include "core/commands/PurchaseItemCommand.h"
#include "core/contracts/inventory/IPlayerInventoryRepository.h"
#include "core/contracts/progress/IStoreManager.h"
#include "engine/log/Log.h"
#include "engine/ui/Image.h"
#include "screens/StoreUiManager.h"
#include "tests/screens/StoreScenario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace tarnwell::screens {
namespace {

using core::EventType;
using core::OrdnanceInventoryItemMetaData;
using core::SavedItemRecords;
using core::WeaponInventoryItemMetaData;
using testing::StoreScenario;

// Keeps the store screen's own service beside the scenario, so a test can compare the commands the
// screen holds with the buttons found in the scene. `screen` is filled by OpenStore only; a test
// that opens a scene another way finds it null.
class StoreScreenTest : public StoreScenario {
protected:
    std::shared_ptr<StoreUiManager> screen;

    // The fixture's share of the screen is given up before the base tears down, so that it does
    // not keep the screen alive beyond that.
    void TearDown() override {
        screen.reset();
        StoreScenario::TearDown();
    }
    // The save has to be on disk before Open boots the game over that folder. The events are
    // cleared last, so the checks see only what the test's own taps raise, not what opening the
    // store raised.
    void OpenStore(const core::PlayerInventoryData& save, bool throughIntro = false) {
        WriteSave(save);
        Open("Store", "Main Menu", throughIntro);
        screen = SceneService<StoreUiManager>();
        ClearEvents();
    }
    [[nodiscard]] ui::UiElementBase* Article(const std::string& name) const {
        return ButtonFor<core::PurchaseItemCommand>("BuyItem", name);
    }
    // The money as the running game holds it in memory. ReadSave reads the file afresh, so
    // comparing the two tells a charge that was made from one that was also written.
    [[nodiscard]] float CachedMoney() const {
        return SceneService<core::IPlayerInventoryRepository>()->GetPlayerInventoryData()->Money;
    }
};

TEST_F(StoreScreenTest, EveryArticleHasABuyButtonWithItsPriceAndOnlyOwnedNonConsumablesShowOwned) {
    auto save = PistolOnly(9000);
    // Ammunition is kept under its rounds' name; an entry under the box's own name is owned
    // goods that are consumable, and consumables never show as owned.
    save.Inventory->Add("PistolAmmoBox.ammo",
                        SavedItemRecords{OrdnanceInventoryItemMetaData{"PistolShell.ammo", 5}});
    // Goes through the intro because the thumbnails checked below are rendered there; opened
    // directly, the store would have none to show.
    OpenStore(save, true);
    const auto articles = SceneService<core::IStoreManager>()->GetStoreItems(true);
    // Without this, an empty store would pass the two count checks below as 0 == 0.
    ASSERT_FALSE(articles.empty());
    EXPECT_EQ(screen->PurchaseCommands().size(), articles.size());
    EXPECT_EQ(Buttons("BuyItem").size(), articles.size());
    // Owned articles and those too dear for 9000 keep an enabled button as well: a refusal comes
    // from the tap, not from a greyed button.
    for (const auto& command : screen->PurchaseCommands()) EXPECT_TRUE(command->IsEnabled());

    struct Case {
        const char* article;
        const char* message;
        const char* price;
    };
    // The pistol is the only row to read "Owned". The ammo box has an entry in the save too, but
    // being consumable it must stay without a message.
    for (const Case c : {Case{"Pistol.weapon", "Owned", "1200"}, Case{"Rifle.weapon", "", "8000"},
                         Case{"Shotgun.weapon", "", "6000"}, Case{"PistolAmmoBox.ammo", "", "250"}}) {
        SCOPED_TRACE(c.article);
        ui::UiElementBase* button = Article(c.article);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->Command()->Message(), c.message);
        ASSERT_NE(button->Command()->Image(), nullptr) << "the article's thumbnail";
        engine::GameObject* price = button->Command()->RichDescription().Get();
        ASSERT_NE(price, nullptr);
        // Compares the whole list, so the price must be the only text below the description, with
        // no currency sign or label beside it.
        EXPECT_EQ(TextsBelow(*price), std::vector<std::string>{c.price});
        EXPECT_EQ(price->GetComponentsInChildren<engine::Image>(true).size(), 1u) << "the money picture";
    }
    EXPECT_NE(FindButton("Money"), nullptr);
    EXPECT_NE(FindButton("Gems"), nullptr);
    EXPECT_NE(FindButton("Loadout"), nullptr);
    const auto texts = TextsOf("Store");
    for (const char* text : {"Loading Store menu", "Getting player inventory data",
                             "Processing data for purchasable: Shotgun (1)"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
}

// The rows run in order in one game, each starting from the money the last one left: 9000 - 250 =
// 8750, - 6000 = 2750, three refusals that change nothing, then - 350 = 2400. Moving a row changes
// the amounts after it. The shotgun's ammunition has to follow the shotgun, since ammunition for a
// weapon not owned is refused.
TEST_F(StoreScreenTest, TappedPurchasesChargeAndSaveAtOnceAndRefusalsShowTheirFeedbackAfterOperationFailed) {
    OpenStore(PistolOnly(9000));
    struct Case {
        const char* article;
        float moneyAfter;
        const char* message;  // the button's afterwards
        const char* title;    // of the refusal's dialog; "" for a purchase
        const char* text;
    };
    const Case cases[] = {
        {"PistolAmmoBox.ammo", 8750, "", "", ""},
        {"Shotgun.weapon", 2750, "Owned", "", ""},
        {"Shotgun.weapon", 2750, "Owned", "Item Owned",
         "You already own this item. Go to the InventoryData screen to equip it."},
        {"ProtonCannon.weapon", 2750, "", "Insufficient ZQ Money!",
         "Play and earn money chests to purchase items."},
        {"ProtonShellBox.ammo", 2750, "", "Weapon not owned!",
         "You must own the weapon before purchasing ammo."},
        {"ShotgunAmmoBox.ammo", 2400, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.article) + " " + c.title);
        // Each row judges its own tap: the exact comparison of `raised` below would fail on events
        // left by the row before.
        ClearEvents();
        ui::UiElementBase* button = Article(c.article);
        ASSERT_NE(button, nullptr);
        ClickOn(*button);
        Frames(6);  // the relabel is thinned to twice a second
        EXPECT_FLOAT_EQ(CachedMoney(), c.moneyAfter);
        EXPECT_FLOAT_EQ(ReadSave().Money, c.moneyAfter) << "written at once";
        EXPECT_EQ(button->Command()->Message(), c.message);
        // An empty title marks a purchase that goes through: neither a failure nor a dialog may
        // have been raised, and the dialog checks are skipped.
        if (*c.title == '\0') {
            EXPECT_TRUE(raised.empty());
            continue;
        }
        // Fixes the order as well as the events: the failure is raised first, then its dialog, and
        // nothing twice. Being an assertion, it stops the test before dialogs[0] is read from an
        // empty list.
        ASSERT_EQ(raised, (std::vector<EventType>{EventType::OperationFailed, EventType::ShowOverlayDialog}));
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_EQ(dialogs[0]->Title, c.title);
        EXPECT_EQ(dialogs[0]->Message, c.text);
        EXPECT_TRUE(Shows(c.title)) << "the dialog is up";
        // Closed with its own button before the next row, so that a later check for a title cannot
        // be met by a dialog still standing.
        EXPECT_TRUE(CloseDialog());
        EXPECT_FALSE(Shows(c.title));
    }
    const auto saved = ReadSave();
    EXPECT_TRUE(saved.Inventory->Contains("Shotgun.weapon"));
    EXPECT_TRUE(Shows("$2400")) << "the money panel follows the payments";
}

TEST_F(StoreScreenTest, APurchaseWhoseSaveCannotBeWrittenChargesNothingAndShowsTheWriteError) {
    OpenStore(PistolOnly(9000));
    // The save's place taken by a folder that is not empty: the write cannot replace it.
    const auto file = DataPath() / "player.inventoryData";
    // The file goes first because a directory cannot be created where a regular file stands. The
    // inner folder "taken" is what makes the new one not empty.
    std::filesystem::remove(file);
    std::filesystem::create_directories(file / "taken");
    engine::LogCapture log;
    ui::UiElementBase* button = Article("Shotgun.weapon");
    ASSERT_NE(button, nullptr);
    ClickOn(*button);
    // Only the data in memory is checked here. ReadSave expects a readable file, and a folder now
    // stands in its place.
    EXPECT_FLOAT_EQ(CachedMoney(), 9000) << "not charged";
    EXPECT_FALSE(
        SceneService<core::IPlayerInventoryRepository>()->GetPlayerInventoryData()->Inventory->Contains(
            "Shotgun.weapon"));
    EXPECT_EQ(button->Command()->Message(), "");
    ASSERT_EQ(raised, (std::vector<EventType>{EventType::OperationFailed, EventType::ShowOverlayDialog}));
    ASSERT_EQ(dialogs.size(), 1u);
    // The wording of the write error is left open; it only has to be there and not be the refusal
    // for lack of money, which would be wrong with 9000 against a price of 6000.
    EXPECT_FALSE(dialogs[0]->Message.empty()) << "the write's error";
    EXPECT_NE(dialogs[0]->Message, "Play and earn money chests to purchase items.");
}

TEST_F(StoreScreenTest, InTheMainMenuItGivesTheDialogHostAndTheSkyAndItsOwnCanvasesStayEmpty) {
    Open("MainMenu", "Play");
    Frames(3);
    // A local instead of `screen`, so this share ends with the test body, ahead of TearDown.
    auto inMenu = SceneService<StoreUiManager>();
    ASSERT_NE(inMenu, nullptr);
    EXPECT_FALSE(inMenu->Loaded()) << "not the scene's loader";
    ASSERT_NE(inMenu->Canvas(), nullptr);
    // The canvases exist but have no children: the service is present in the menu without having
    // built the store's articles there.
    EXPECT_EQ(inMenu->Canvas()->Owner().ChildCount(), 0u);
    EXPECT_EQ(inMenu->BackgroundCanvas()->Owner().ChildCount(), 0u);
    // Exactly one root, not at least one, so two skies on top of each other would fail.
    EXPECT_EQ(Roots("UI.skybox").size(), 1u) << "the menu's own sky gave way to this one";
    EXPECT_EQ(Roots("ModalDialogController.GameConstruct").size(), 1u);
    EXPECT_EQ(Roots("MainMenuCanvas").size(), 1u);
    // The host answers: a refusal's dialog shows in the menu.
    world->AppScope().Resolve<core::IEventManager>()->TriggerEvent(
        EventType::ShowOverlayDialog,
        SceneService<core::IUserInterfaceStyleFacade>()->GetDefaultContentMessagePayload("Body", "Heading"));
    Frames(3);
    EXPECT_TRUE(Shows("Heading"));
}

}  // namespace
}  // namespace tarnwell::screens
