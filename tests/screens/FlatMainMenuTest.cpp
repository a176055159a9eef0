// The flat main menu chosen by its binding in place of the 3D one: the real scene, installers,
// templates, catalogue and save, headless, with the mouse through the window.

#include "core/events/payloads/ChestContentPayload.h"
#include "core/settings/GameSettingsLookup.h"
#include "engine/io/SaveStorage.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/LayoutElement.h"
#include "progress/SavedRecords.h"
#include "screens/MainMenu.h"
#include "screens/ScreenCanvas.h"
#include "tests/screens/MenuScenario.h"
#include "tests/support/ModelCameraCheck.h"

#include <gtest/gtest.h>

namespace tarnwell::screens {
namespace {

using testing::MenuScenario;

// Opens the real main menu scene with the flat menu's installer registered in place of the usual
// one, then checks its canvases, its chest bar and the fitting of the player model. OpenFlatMenu
// does the whole preparation in a fixed order: boot, installer, saved chests, listener, scene. The
// tests start with it, since `menu` and the helpers that read it or the scene's settings need the
// opened scene. Clicks on chests are observed through the dialog events gathered in `opened`, and
// a turned screen is played by changing the headless screen size.
class FlatMainMenuTest : public MenuScenario {
protected:
    // Null until OpenFlatMenu has found the flat menu in the scene's scope.
    std::shared_ptr<MainMenu> menu;
    // The chest dialogs asked for, in the order of the clicks.
    std::vector<std::shared_ptr<const core::ChestContentPayload>> opened;

    void TearDown() override {
        menu.reset();  // a scene service: it goes before the world
        MenuScenario::TearDown();
    }
    // Needs a booted world for its storage and has to run before the menu is built. Files are
    // named by the chest's guid, so two chests of one kind don't overwrite each other.
    void HoldChests(const std::vector<core::Chest>& chests) {
        auto storage = world->AppScope().Resolve<engine::SaveStorage>();
        for (const core::Chest& chest : chests)
            ASSERT_TRUE(storage->Write({"chests", engine::SaveStorage::FileName(chest.Guid(), "chest")},
                                       progress::ChestRecord(), progress::StoredChest::Of(chest)));
    }
    /// The game with the flat menu bound for "MainMenu", opened and built.
    void OpenFlatMenu(const std::vector<core::Chest>& chests = {}) {
        BootWithInput();
        // Registered under the name the scene already uses, so the scene itself stays unchanged.
        // It has to happen before the scene opens, when the installer is looked up.
        installers->Register("MainMenuSceneInstaller", &game::FlatMainMenuSceneInstaller);
        HoldChests(chests);
        world->AppScope().Resolve<core::IEventManager>()->StartListening(
            core::EventType::ShowDialog,
            core::EventListener::FromClosure([this](const core::EventPayloadPtr& p) {
                // Other dialogs raise the same event; for them the cast gives null and they are
                // left out.
                if (auto chest = std::dynamic_pointer_cast<const core::ChestContentPayload>(p))
                    opened.push_back(chest);
            }));
        OpenWithContext("MainMenu");
        ASSERT_TRUE(UntilShown("MainMenu", "Play", 4000));
        // The cast gives null if another menu is bound, so the assertion below proves the choice
        // of the installer.
        menu = std::dynamic_pointer_cast<MainMenu>(world->ActiveScene()->Scope()->Resolve<core::IMainMenu>());
        ASSERT_NE(menu, nullptr) << "the binding chose the flat menu";
    }
    // Compares the main canvas itself first, then searches below it; null if the name is nowhere
    // there.
    [[nodiscard]] engine::GameObject* Named(const std::string& name) const {
        engine::GameObject* canvas = &menu->MainCanvas()->Owner();
        return canvas->Name() == name ? canvas : canvas->FindInDescendants(name);
    }
    [[nodiscard]] static std::vector<std::string> VerbsIn(const engine::GameObject& panel) {
        std::vector<std::string> out;
        for (const auto* element : panel.GetComponentsInChildren<ui::UiElementBase>(false))
            out.push_back(element->Verb());
        return out;
    }
    // Starts at the parent, so an object does not count as below itself, and ends with false at
    // the root.
    [[nodiscard]] static bool Below(const engine::GameObject& object, const engine::GameObject& ancestor) {
        for (const engine::GameObject* at = object.Parent(); at != nullptr; at = at->Parent())
            if (at == &ancestor)
                return true;
        return false;
    }
    // Follows the lookup's pointer unchecked, so the active scene's configuration must hold game
    // settings.
    [[nodiscard]] const core::GameSettings& Settings() const {
        return *core::FindGameSettings(
            *world->ActiveScene()->Scope()->Resolve<core::IPrefabConfigurationProvider>());
    }
};

TEST_F(FlatMainMenuTest, BoundInPlaceOfThe3DMenuItLaysEverythingOnItsCanvases) {
    OpenFlatMenu();
    ASSERT_TRUE(menu->Loaded());
    EXPECT_EQ(menu->MainCanvas()->Owner().Name(), "MainCanvas");
    ASSERT_NE(menu->BackgroundCanvas(), nullptr);
    EXPECT_EQ(menu->BackgroundCanvas()->Owner().Name(), "BackgroundCanvas");
    EXPECT_EQ(menu->BackgroundCanvas()->SortingOrder(), -1);
    // The two empty lookups show that the flat menu replaces the 3D one instead of being laid over
    // it.
    EXPECT_TRUE(Roots("3DUICamera.camera").empty()) << "no menu camera";
    EXPECT_TRUE(Roots("UI.enviroment").empty()) << "no 3D backdrop";
    EXPECT_FALSE(Roots("ModalDialogController").empty()) << "a dialog host for the chest dialogs";

    engine::GameObject* money = Named("MoneyPanel");
    ASSERT_NE(money, nullptr);
    EXPECT_EQ(money->GetComponent<engine::LayoutElement>()->preferredHeight, 100.0f);
    EXPECT_EQ(VerbsIn(*money), (std::vector<std::string>{"Gems", "Money", "Points"}));

    engine::GameObject* modelPanel = Named("PlayerModelPanel");
    ASSERT_NE(modelPanel, nullptr);
    ASSERT_NE(menu->Player(), nullptr);
    EXPECT_TRUE(Below(*menu->Player(), *modelPanel)) << "inside the canvas";
    // The model and its platform have to share one layer, although they are separate objects.
    EXPECT_EQ(menu->Player()->Layer(), 5);
    ASSERT_NE(menu->PlayerPlatform(), nullptr);
    EXPECT_EQ(menu->PlayerPlatform()->Layer(), 5);
    // Being in the hierarchy is not enough: both objects must also lie in the model camera's view
    // at the current screen size.
    EXPECT_TRUE(tarnwell_testing::ShowsAll(menu->ModelCamera(), ScreenCanvas::ScreenSize(*world),
                                           {menu->Player(), menu->PlayerPlatform()}));

    engine::GameObject* buttons = Named("MenuPanel");
    ASSERT_NE(buttons, nullptr);
    // The order differs from the 3D menu's bar, where "Shop" comes before "Play".
    EXPECT_EQ(VerbsIn(*buttons), (std::vector<std::string>{"Loadout", "Play", "Shop"}));
    // Plain navigations to the separate scenes.
    Click("Shop");
    // Stops the test on an empty list, because back() on it would be undefined.
    ASSERT_FALSE(navigations.empty());
    EXPECT_EQ(navigations.back().Scene, "Store");
}

TEST_F(FlatMainMenuTest, TheChestBarListsFiveSlotsAndEachOwnedChestOpensItself) {
    const core::Chest first(engine::Guid::NewRandom(), "RandomMoneyLow.chest", core::DateTime::Today(), 1);
    const core::Chest second(engine::Guid::NewRandom(), "RandomMoneyHigh.chest", core::DateTime::Today(), 1);
    OpenFlatMenu({first, second});
    engine::GameObject* bar = Named("ChestPanel");
    ASSERT_NE(bar, nullptr);
    // Two owned chests and three empty slots fill the five places, the owned ones first.
    EXPECT_EQ(VerbsIn(*bar), (std::vector<std::string>{"Open Chest", "Open Chest", "Empty Slot", "Empty Slot",
                                                       "Empty Slot"}));
    auto slots = bar->GetComponentsInChildren<ui::UiElementBase>(false);
    // The first slot after the two owned chests: an empty one can't be pressed.
    EXPECT_FALSE(slots[2]->Command()->IsEnabled());
    EXPECT_EQ(slots[0]->Command()->Message(), "") << "no count on the flat bar";

    ClickOn(*slots[0]);
    ClickOn(*slots[1]);
    ASSERT_EQ(opened.size(), 2u);
    std::vector<engine::Guid> ids{opened[0]->Chest->Guid(), opened[1]->Chest->Guid()};
    EXPECT_NE(ids[0], ids[1]) << "each button opens its own chest";
    // Which chest gets which slot is left open; it only matters that both were opened, and the
    // check above rules out one opened twice.
    for (const core::Chest& chest : {first, second})
        EXPECT_NE(std::find(ids.begin(), ids.end(), chest.Guid()), ids.end());
    EXPECT_EQ(opened[0]->Message, "Chest Open!");
}

// The sizes are applied one after another to the same menu, so a fit that built on the previous
// one would show: 0.7 applied twice would give 0.49 of the scale.
TEST_F(FlatMainMenuTest, TurningTheScreenRefitsTheModelOnTheNextTick) {
    OpenFlatMenu();
    const core::GameSettings& s = Settings();
    struct Case {
        glm::ivec2 size;
        glm::vec3 scale, platformScale, platformPosition;
    };
    // About 2.222 / 1.5 = 1.481, the factor by which the tallest screen enlarges the model and its
    // platform.
    const float tall = (2400.0f / 1080.0f) / 1.5f;
    // Ordered by no rule, but read by height over width: 2.22 enlarges the upright scales, 1.78
    // takes them as set, 1.33 and 1.0 shrink them and use the wide position, and the landscape
    // size takes the wide values throughout.
    const Case cases[] = {
        {{1080, 2400}, s.ModelScale * tall, s.ModelPlatformScale * tall, s.ModelPlatformPosition},
        {{2400, 1080},
         s.ModelWideScreenScale,
         s.ModelPlatformWideScreenScale,
         s.ModelPlatformWideScreenPosition},
        {{1536, 2048}, s.ModelScale * 0.7f, s.ModelPlatformScale * 0.8f, s.ModelPlatformWideScreenPosition},
        {{1000, 1000}, s.ModelScale * 0.7f, s.ModelPlatformScale * 0.8f, s.ModelPlatformWideScreenPosition},
        {{1080, 1920}, s.ModelScale, s.ModelPlatformScale, s.ModelPlatformPosition},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.size.x << " x " << c.size.y);
        render->SetHeadlessScreenSize(c.size);
        // The new size takes effect only when the menu ticks, so frames have to pass before the
        // transforms are read.
        Frames(3);
        const engine::Transform& model = menu->Player()->GetTransform();
        // The scales are products of floats and get a tolerance; the position is taken from the
        // settings as it is and compared exactly.
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(model.LocalScale()[i], c.scale[i], 1e-4f);
        const engine::Transform& platform = menu->PlayerPlatform()->GetTransform();
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(platform.LocalScale()[i], c.platformScale[i], 1e-4f);
        EXPECT_EQ(platform.LocalPosition(), c.platformPosition);
    }
}

}  // namespace
}  // namespace tarnwell::screens
