// A non-player character with its dialog open, drawn through a real GL ES context: the dialog
// driver opens the character's tree over the scene and the view shows its line and replies.
// The picture is written to the temporary folder to look at.

#include "CombatWorld.h"
#include "actors/interaction/ActorInteraction.h"
#include "actors/interaction/InteractionDialogView.h"
#include "actors/interaction/InteractionDriver.h"
#include "core/commands/DelegateCommand.h"
#include "core/settings/InteractionSettings.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <filesystem>
#include <fstream>

namespace actors_test {
namespace {

// Renders one conversation off screen and checks the picture by sampling a few pixels. The test
// builds a scene with a camera, a box as the character and an overlay on the right, starts the
// interaction, and lets the driver open the dialog. The order matters: the driver has to listen
// before the talk starts, its pause has to run out before the late tick, and one more step has to
// draw the dialog before the pixels are read.
constexpr int kWidth = 640;
constexpr int kHeight = 400;

class InteractionDialogRenderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::GraphicsSettings settings;
        settings.width = kWidth;
        settings.height = kHeight;
        // A hidden window without vertical sync lets the test run without showing anything or
        // waiting for the display.
        settings.visible = false;
        settings.vsync = false;
        device_ = engine::GraphicsDevice::Create(settings);
    }
    // Released here, while the suite ends, and not at static destruction.
    static void TearDownTestSuite() { device_.reset(); }

    static std::unique_ptr<engine::GraphicsDevice> device_;
};

std::unique_ptr<engine::GraphicsDevice> InteractionDialogRenderTest::device_;

TEST_F(InteractionDialogRenderTest, ACharacterWithItsDialogOpen) {
    // The render system below takes the raw pointer, so a missing device has to stop the test
    // here.
    ASSERT_NE(device_, nullptr) << "no off-screen GL ES context";
    engine::World world;
    auto& render = world.AddModule(std::make_unique<engine::RenderSystem>(device_.get()));
    world.AddModule(std::make_unique<engine::UiSystem>(world));
    world.CreateEmptyScene("Level");
    // The test later jumps 3.1 seconds in one step; the raised limit of 10 lets that step count in
    // full.
    world.GetClock().SetMaximumDeltaTime(10.0f);
    auto bus = std::make_shared<core::EventManager>(world.GetClock());

    core::InteractionSettings tree;
    core::Interaction root;
    root.Name = "Kane";
    root.Dialog = "Hectar owes me. Find him and I'll make it worth your while.";
    root.Actions.push_back(std::make_shared<core::DelegateCommand<std::any>>(
        "\"Bye!\"", [](std::any) {}, nullptr, "", nullptr, "", std::any{}, true, false));
    core::Interaction work;
    work.Name = "I'll find Hectar";
    root.Interactions.push_back(work);
    tree.Interaction = root;
    // The record is found by object name, so this has to match the name of the character made
    // below.
    auto kaneConfig = std::make_shared<TestConfig>("Kane.unitActor");
    kaneConfig->Set(core::Config::InteractionSettings, tree);
    auto configs = std::make_shared<core::PrefabConfigurationProvider>(
        std::vector<std::shared_ptr<const core::IPrefabConfiguration>>{kaneConfig});

    auto& eye = world.CreateGameObject("Camera");
    eye.GetTransform().SetPosition({0, 1.5f, -5});
    auto& camera = eye.AddComponent<engine::Camera>();
    camera.SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera.SetBackgroundColor({0.3f, 0.35f, 0.4f, 1});
    world.CreateGameObject("Sun").AddComponent<engine::Light>();

    auto& kane = world.CreateGameObject("Kane.unitActor");
    kane.GetTransform().SetPosition({-3.0f, 1.2f, 0});
    kane.GetTransform().SetLocalScale({0.8f, 2, 0.8f});
    kane.AddComponent<engine::MeshRenderer>().SetPrimitive(engine::PrimitiveType::Box);
    auto& talk = kane.AddComponent<actors::ActorInteraction>(bus, configs, nullptr);

    auto& canvas = world.CreateGameObject("Canvas");
    canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::Canvas>();
    auto& overlay = canvas.CreateChild("Overlay").AddComponent<engine::RectTransform>();
    // Anchored from 0.4 to 1, the overlay covers x 256 to 640 of the 640 pixels and leaves the
    // left part free for the character.
    overlay.SetAnchorMin({0.4f, 0});
    overlay.SetAnchorMax({1, 1});
    overlay.SetOffsetMin({0, 0});
    overlay.SetOffsetMax({0, 0});
    auto& view = overlay.Owner().AddComponent<actors::InteractionDialogView>(bus);

    actors::InteractionDriver driver(bus, configs, world.GetClock());
    driver.Initialize();
    world.Step(1.0f / 60.0f);
    talk.StartInteraction();
    world.Step(3.1f);
    // The driver is not a module of the world, so stepping the world does not tick it.
    driver.LateTick();
    ASSERT_NE(view.Shown(), nullptr);
    EXPECT_EQ(view.Shown()->Title, "Kane");
    // The view was filled after the last step, so another one is needed to draw it.
    world.Step(1.0f / 60.0f);

    engine::Texture shot(kWidth, kHeight);
    render.SetActiveTexture(nullptr);
    render.ReadPixels(shot, {0, 0, kWidth, kHeight});
    const auto png = shot.EncodeToPNG();
    const auto path = std::filesystem::temp_directory_path() / "tarnwell_npc_dialog.png";
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));

    // The dialog's panel covers the middle of the overlay; the replies are orange rows.
    const glm::u8vec4 panel = shot.GetPixel(kWidth * 7 / 10, kHeight - 50);
    EXPECT_NEAR(panel.r, 31, 4);
    int orange = 0;
    // Walks the pixel column at x 448, the middle of the overlay, and counts the rows with red
    // above 200.
    for (int y = 0; y < kHeight; ++y) orange += shot.GetPixel(kWidth * 7 / 10, y).r > 200 ? 1 : 0;
    EXPECT_GT(orange, 40) << "two reply rows";
    EXPECT_NE(shot.GetPixel(kWidth * 3 / 20, kHeight / 2), shot.GetPixel(4, 4))
        << "the character stands left";
}

}  // namespace
}  // namespace actors_test
