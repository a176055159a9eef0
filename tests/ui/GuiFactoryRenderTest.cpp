// Screens the factory builds from the packaged templates, pictures, fonts and the catalogue's
// configurations, in a world set up as the game sets it up and a scope of the installer every
// scene runs, drawn through a real GL ES context on SDL's off-screen surface: a menu-scene
// layout with a tab control over it and a title-scene layout with a command grid. Each picture
// is compared with a reference of ours (tests/ui/reference/) within a tolerance and left in the
// temporary folder to look at. TARNWELL_UPDATE_REFERENCES=1 writes the references instead.

#include "core/commands/DelegateCommand.h"
#include "core/events/EventManager.h"
#include "core/events/payloads/UiElementEventPayload.h"
#include "engine/assets/AssetStore.h"
#include "engine/io/DataFolder.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "game/CommonSceneInstaller.h"
#include "game/GameWorld.h"
#include "tests/engine/io/TempFolder.h"
#include "tests/support/Screenshot.h"
#include "ui/GuiFactory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace tarnwell::ui {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 960;
constexpr int kHeight = 540;
// Fonts rasterise alike on every machine with the same packages; the tolerance takes the rest
// (driver rounding of blended edges).
constexpr double kMeanChannelTolerance = 3.0;
constexpr double kChangedPixelShare = 0.01;

// Beside the packaged assets of the source tree.
fs::path ReferenceFolder() {
    return engine::AssetStore::DefaultRoot().parent_path() / "tests" / "ui" / "reference";
}

struct Difference {
    double meanChannel = 0.0;
    double changedShare = 0.0;
};

Difference Compare(const engine::Texture& shot, const engine::Texture& reference) {
    Difference d;
    const int pixels = shot.Width() * shot.Height();
    long total = 0;
    int changed = 0;
    for (int y = 0; y < shot.Height(); ++y) {
        for (int x = 0; x < shot.Width(); ++x) {
            const glm::ivec4 a(shot.GetPixel(x, y)), b(reference.GetPixel(x, y));
            const glm::ivec4 delta = glm::abs(a - b);
            total += delta.r + delta.g + delta.b;
            if (std::max({delta.r, delta.g, delta.b}) > 48)
                ++changed;
        }
    }
    d.meanChannel = static_cast<double>(total) / (3.0 * pixels);
    d.changedShare = static_cast<double>(changed) / pixels;
    return d;
}

class GuiFactoryRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        device = tarnwell_testing::HiddenDevice(kWidth, kHeight);
        ASSERT_NE(device, nullptr) << "no off-screen GL ES context";
        world = std::make_unique<engine::World>();
        render = &world->AddModule(std::make_unique<engine::RenderSystem>(device.get()));
        world->AddModule(std::make_unique<engine::UiSystem>(*world));
        // The game's own set-up and the installer every scene runs.
        tarnwell::game::SetUpGameWorld(*world, engine::AssetStore::DefaultRoot(),
                                       engine::DataFolder(data.Path()));
        world->CreateEmptyScene("Menu");
        scope = std::make_unique<engine::Container>(&world->AppScope(), "Menu");
        tarnwell::game::CommonSceneInstaller(*scope);
        bus = std::dynamic_pointer_cast<core::EventManager>(scope->Resolve<core::IEventManager>());
        factory = scope->Resolve<GuiFactory>();
    }
    void TearDown() override {
        factory.reset();
        bus.reset();
        scope.reset();
        world.reset();
        device.reset();
    }

    engine::GameObject& Canvas(const std::string& name) {
        engine::GameObject& object = world->CreateGameObject(name);
        engine::RectTransform::Ensure(object);
        object.AddComponent<engine::Canvas>();
        auto& scaler = object.AddComponent<engine::CanvasScaler>();
        scaler.uiScaleMode = engine::ScaleMode::ScaleWithScreenSize;
        scaler.referenceResolution = {1920.0f, 1080.0f};
        scaler.matchWidthOrHeight = 0.5f;
        return object;
    }
    std::shared_ptr<core::ICommand> Command(const std::string& verb, bool enabled = true,
                                            std::string message = "", std::string description = "") {
        return std::make_shared<core::DelegateCommand<std::any>>(
            verb, [](std::any) {}, nullptr, std::move(description), nullptr, std::move(message), std::any(),
            enabled, false);
    }
    /// Draws a few frames, then compares the picture with its reference (or writes it). Pictures
    /// of a texture that nothing else overlaps between them are drawn together: at most
    /// `maxBatches` draws (in tree order it would be about three per button).
    void Expect(const std::string& name, int maxBatches) {
        for (int i = 0; i < 3; ++i) world->Step(1.0f / 60.0f);
        EXPECT_LE(world->FindModule<engine::UiSystem>()->LastBatchCount(), maxBatches);
        const engine::Texture shot = tarnwell_testing::CaptureScreen(*render, kWidth, kHeight, name);
        const fs::path reference = ReferenceFolder() / name;
        if (const char* update = std::getenv("TARNWELL_UPDATE_REFERENCES");
            update && std::string(update) == "1") {
            fs::create_directories(reference.parent_path());
            const auto png = shot.EncodeToPNG();
            std::ofstream(reference, std::ios::binary)
                .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
            return;
        }
        std::ifstream file(reference, std::ios::binary);
        ASSERT_TRUE(file) << "no reference " << reference << "; the capture is in the temporary folder";
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), {});
        engine::Texture expected(1, 1);
        ASSERT_TRUE(expected.LoadImage(bytes));
        ASSERT_EQ(expected.Width(), kWidth);
        ASSERT_EQ(expected.Height(), kHeight);
        const Difference d = Compare(shot, expected);
        EXPECT_LT(d.meanChannel, kMeanChannelTolerance) << name;
        EXPECT_LT(d.changedShare, kChangedPixelShare) << name;
    }

    testing_io::TempFolder data;
    std::unique_ptr<engine::GraphicsDevice> device;
    std::unique_ptr<engine::World> world;
    engine::RenderSystem* render = nullptr;
    std::shared_ptr<core::EventManager> bus;
    std::unique_ptr<engine::Container> scope;
    std::shared_ptr<GuiFactory> factory;
};

TEST_F(GuiFactoryRenderTest, AMenuSceneWithAnOpenTabPanel) {
    engine::GameObject& canvas = Canvas("Workshop");
    factory->WithImage(canvas, "");
    engine::GameObject& walls = factory->GetVerticalPanel(
        engine::TextAnchor::UpperLeft, core::PivotPresets::TopLeft, 0, 12, std::nullopt, true);
    walls.SetName("Walls");
    for (const char* verb : {"Brick", "Steel", "Glass"})
        factory->AddButtonTo(Command(verb), walls, core::UIButtonType::MainIconButtonWithName, 110.0f, 0.0f,
                             false);
    engine::GameObject& props = factory->GetVerticalPanel(
        engine::TextAnchor::UpperLeft, core::PivotPresets::TopLeft, 0, 12, std::nullopt, true);
    props.SetName("Props");
    engine::GameObject* tabs =
        factory->GetSlidingPanelItemsControl(420.0f, {&walls, &props}, core::AnchorPresets::VertStretchRight);
    ASSERT_NE(tabs, nullptr);
    factory->CreateGeneralGridMenuSceneUi(
        canvas, {Command("Home"), Command("Store"), Command("Settings", false)},
        {Command("Zone 1"), Command("Zone 2"), Command("Zone 3", true, "New"), Command("Zone 4", false),
         Command("Zone 5"), Command("Zone 6")},
        core::UIButtonType::MainButton, 90, 360, 30, tabs, -1, 4);
    world->Step(1.0f / 60.0f);  // the panels listen from their first frame
    bus->TriggerEvent(core::EventType::OpenUIElement,
                      std::make_shared<core::UiElementEventPayload>("Walls", nullptr, nullptr, nullptr));
    Expect("tarnwell_menu_scene.png", 18);  // 42 in tree order
}

TEST_F(GuiFactoryRenderTest, ATitleSceneWithACommandGrid) {
    engine::GameObject& canvas = Canvas("Tarnwell");
    factory->WithImage(canvas, "");
    engine::GameObject& wallet = factory->GetHorizontalPanel(engine::TextAnchor::UpperRight, false,
                                                             core::PivotPresets::TopRight, 9, 30, 0, false);
    for (const char* verb : {"Gems", "Money"})
        factory->AddButtonTo(Command(verb), wallet, core::UIButtonType::BigIconLeftButton, 56.0f, 250.0f,
                             false);
    factory->CreateGeneralGridTitleSceneUi(
        canvas, {Command("Loadout"), Command("Shop", true, "Sale")},
        {Command("Pistol", true, "", "Light and quick"), Command("Rifle", true, "Owned", "Steady fire"),
         Command("Sniper", false, "", "Level 5"), Command("Shotgun", true, "", "Close range")},
        core::UIButtonType::ScaleableRichIconButton, 300, 300, 30, nullptr, &wallet, 0, 4);
    Expect("tarnwell_title_scene.png", 15);  // 35 in tree order
}

}  // namespace
}  // namespace tarnwell::ui
