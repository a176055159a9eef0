// Dialogs of the game drawn through a real GL ES context on SDL's off-screen surface, over a
// scene opened through the game's installers, each written to the temporary folder as a PNG to
// look at: a message dialog, the game menu, and an in-game alert over a scene of boxes.

#include "core/events/payloads/GameMenuPayload.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "game/GameWorld.h"
#include "game/SceneInstallers.h"
#include "tests/game/DialogScenario.h"
#include "tests/support/Screenshot.h"

#include <gtest/gtest.h>

#include <memory>

namespace tarnwell::game::testing {
namespace {

// The pixel counts the tests expect are absolute, so they hold for this picture size; changing it
// means adjusting them.
constexpr int kWidth = 960;
constexpr int kHeight = 540;

class DialogRenderTest : public DialogScenario {
protected:
    // One off-screen device serves the whole suite, while each test builds its own world on it.
    // Creation can fail and leave null, which is why the tests assert the device before opening a
    // scene.
    static void SetUpTestSuite() {
        engine::GraphicsSettings settings;
        settings.width = kWidth;
        settings.height = kHeight;
        settings.visible = false;
        settings.vsync = false;
        device_ = engine::GraphicsDevice::Create(settings);
    }
    static void TearDownTestSuite() { device_.reset(); }

    engine::RenderSystem* render = nullptr;

    /// The game world over the off-screen device, with the dialog host in "Zone" under a dark camera.
    ui::ModalDialogController* OpenZone(bool withGameMenu = false) {
        // The world is built here instead of through Boot(), so that the render system is in place
        // before the game is set up. As the world then exists, Open() skips its own boot, and
        // AddInterface() has to be called by hand.
        world = std::make_unique<engine::World>();
        render = &world->AddModule(std::make_unique<engine::RenderSystem>(device_.get()));
        installers = &SetUpGameWorld(*world, root, engine::DataFolder(DataPath()));
        AddInterface();
        // Comes after AddInterface(), which registers the installer being decorated, and before
        // Open(), so that the menu's content is bound when the scene comes up.
        if (withGameMenu)
            Decorate("ZoneSceneInstaller", [](engine::Container& scope) {
                if (SceneContextNames(scope, "Zone"))
                    BindContentStrategy(scope, "GameMenu.UIContentStrategy");
            });
        Open("Zone");
        // Created once the scene is open, so that it belongs to that scene. Its background doubles
        // as a marker: blue 0.38 is about 97 of 255, and the tests look for it where no panel may
        // cover the scene.
        engine::Camera& camera = MainCamera();
        camera.SetClearFlags(engine::CameraClearFlags::SolidColor);
        camera.SetBackgroundColor({0.25f, 0.3f, 0.38f, 1});
        camera.GetTransform().SetPosition({0, 2, -8});
        return MakeHost();
    }
    engine::Texture Shot(const char* file) {
        Steps(12);  // open animations over
        return tarnwell_testing::CaptureScreen(*render, kWidth, kHeight, file);
    }
    /// Pixels of the picture within the rows [fromY, toY) that `test` accepts.
    static int Count(const engine::Texture& shot, int fromY, int toY, bool (*test)(glm::u8vec4)) {
        // Row 0 is the bottom of the picture. As toY is left out, the halves 0 to 269 and 270 to
        // 539 share no row.
        int n = 0;
        for (int y = fromY; y < toY; ++y) {
            for (int x = 0; x < kWidth; ++x) n += test(shot.GetPixel(x, y)) ? 1 : 0;
        }
        return n;
    }
    // Cannot overlap with White: amber needs blue below 90, white needs it above 220.
    static bool Amber(glm::u8vec4 p) { return p.r > 200 && p.g > 110 && p.g < 190 && p.b < 90; }
    static bool White(glm::u8vec4 p) { return p.r > 220 && p.g > 220 && p.b > 220; }

    static std::unique_ptr<engine::GraphicsDevice> device_;
};

std::unique_ptr<engine::GraphicsDevice> DialogRenderTest::device_;

TEST_F(DialogRenderTest, AMessageDialogShowsItsTitleTextAndOkButtonOnAPanel) {
    ASSERT_NE(device_, nullptr) << "no off-screen GL ES context";
    ui::ModalDialogController* host = OpenZone();
    ASSERT_NE(host, nullptr);
    Bus().TriggerEvent(core::EventType::ShowDialog,
                       Style().GetDefaultContentMessagePayload("Your loadout is saved.", "Loadout"));
    const engine::Texture shot = Shot("tarnwell_message_dialog.png");
    const glm::u8vec4 corner = shot.GetPixel(4, 4);
    EXPECT_NEAR(corner.b, 0.38 * 255, 4) << "the scene shows around the panel";
    // Row 243 of 540, a little below the middle. The panel is recognised as dark with a clear lean
    // to blue, not by an exact colour.
    const glm::u8vec4 panel = shot.GetPixel(kWidth / 2, kHeight * 45 / 100);
    EXPECT_LT(panel.r, 60);
    EXPECT_GT(panel.b, panel.r + 20);
    EXPECT_GT(Count(shot, 0, kHeight / 2, &Amber), 2000) << "the OK button in the lower half";
    // White and red pixels are added up, so the title and text may be drawn in either colour.
    EXPECT_GT(Count(shot, kHeight / 2, kHeight, &White) +
                  Count(shot, kHeight / 2, kHeight,
                        [](glm::u8vec4 p) { return p.r > 200 && p.g < 60 && p.b < 60; }),
              300)
        << "the title and text in the upper half";
}

TEST_F(DialogRenderTest, TheGameMenuOffersResumeAndMainMenu) {
    ASSERT_NE(device_, nullptr) << "no off-screen GL ES context";
    ui::ModalDialogController* host = OpenZone(true);
    ASSERT_NE(host, nullptr);
    Bus().TriggerEvent(core::EventType::ShowOverlayDialog, std::make_shared<core::GameMenuPayload>());
    const engine::Texture shot = Shot("tarnwell_game_menu.png");
    // Four times the amber asked of the single OK button, and counted over the whole height, so
    // the buttons may sit anywhere.
    EXPECT_GT(Count(shot, 0, kHeight, &Amber), 8000) << "two wide buttons";
    EXPECT_GT(Count(shot, 0, kHeight, &White), 300) << "the title";
}

TEST_F(DialogRenderTest, AnInGameAlertShowsLargeTextOverTheSceneWithoutAPanel) {
    ASSERT_NE(device_, nullptr) << "no off-screen GL ES context";
    ui::ModalDialogController* host = OpenZone();
    ASSERT_NE(host, nullptr);
    world->CreateGameObject("Sun").AddComponent<engine::Light>();
    // Five boxes in a row at x from -3.2 to 3.2, in steps of 1.6, give the text a scene to stand
    // over.
    for (int i = -2; i <= 2; ++i) {
        auto& crate = world->CreateGameObject("Crate");
        crate.GetTransform().SetPosition({i * 1.6f, 0.5f, 2});
        crate.AddComponent<engine::MeshRenderer>().SetPrimitive(engine::PrimitiveType::Box);
    }
    Bus().TriggerEvent(core::EventType::ShowOverlayDialog, Style().GetInGameAlertPayload("Wave 2 incoming!"));
    const engine::Texture shot = Shot("tarnwell_ingame_alert.png");
    // Row 486 of 540, near the top edge and above the text, where the bare background must still
    // show.
    const glm::u8vec4 middle = shot.GetPixel(kWidth / 2, kHeight * 9 / 10);
    EXPECT_NEAR(middle.b, 0.38 * 255, 4) << "no panel: the scene shows all round the text";
    EXPECT_EQ(Count(shot, 0, kHeight, &Amber), 0) << "no OK button";
    EXPECT_GT(Count(shot, 0, kHeight, &White), 1000) << "large text";
}

}  // namespace
}  // namespace tarnwell::game::testing
