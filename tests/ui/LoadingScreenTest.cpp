// The packaged loading screen as the store hands it out: a full-screen overlay canvas scaled
// from a landscape phone layout, a dark background, and a centred label that shows its binding.
// Laid out headless; tests/ui/LoadingScreenRenderTest.cpp draws it.

#include "core/contracts/ui/IUiElement.h"
#include "engine/assets/AssetStore.h"
#include "engine/log/Log.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiToolkitComponents.h"
#include "ui/GameUiComponents.h"
#include "ui/UiElement.h"
#include "ui/UiElementBase.h"
#include "ui/UiRepository.h"

#include <gtest/gtest.h>

#include <memory>

namespace tarnwell::ui {
namespace {

// Each test gets a fresh headless world from the fixture, with the UI system told to lay out for
// this screen size instead of a real window. The test takes the screen from the repository, steps
// the world once so that layout has run, and then compares sizes in canvas units. It then binds a
// text and steps again, with log capture running from before the prefab is requested.
constexpr glm::ivec2 kPhone{2400, 1080};  // a wide landscape phone, not the layout's own shape

class LoadingScreenTest : public ::testing::Test {
protected:
    LoadingScreenTest() {
        engine::RegisterRenderComponents(world.Registry());
        engine::RegisterUiToolkitComponents(world.Registry());
        ui::RegisterGameUiComponents(world.Registry());
        engine::UiSettings settings;
        settings.headlessScreenSize = kPhone;
        world.AddModule(std::make_unique<engine::UiSystem>(world, settings));
        assets = std::make_unique<engine::AssetStore>(engine::AssetStore::DefaultRoot(), world.Registry());
        world.CreateEmptyScene("Intro");
        repository = std::make_unique<UiRepository>(scope, world, *assets);
    }

    // Declaration order matters: the scope is built from the world, and the repository from the
    // scope, world and store. Members are destroyed in reverse, so the repository goes first and
    // the world last.
    engine::World world;
    std::unique_ptr<engine::AssetStore> assets;
    engine::Container scope{&world.AppScope(), "Intro"};
    std::unique_ptr<UiRepository> repository;
};

TEST_F(LoadingScreenTest, ThePackagedScreenCoversTheScreenWithItsLabelCentredInFront) {
    // Capturing starts before the prefab is requested, so the loop at the end also covers messages
    // from loading it. That loop passes on an empty capture, hence logging is switched on
    // explicitly.
    engine::LogCapture capture;
    engine::Log::SetEnabled(true);
    engine::GameObject* screen = repository->GetPrefabInstance("LoadingScreen.UIElement");
    ASSERT_NE(screen, nullptr);
    EXPECT_NE(screen->GetComponent<UiElement>(), nullptr);
    auto* element = screen->GetComponent<core::IUiElement>();
    ASSERT_NE(element, nullptr);
    auto* canvas = screen->GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->GetRenderMode(), engine::RenderMode::ScreenSpaceOverlay);
    auto* scaler = screen->GetComponent<engine::CanvasScaler>();
    ASSERT_NE(scaler, nullptr);
    EXPECT_EQ(scaler->uiScaleMode, engine::ScaleMode::ScaleWithScreenSize);
    EXPECT_GT(scaler->referenceResolution.x, scaler->referenceResolution.y);

    world.Step(1.0f / 60.0f);
    const glm::vec2 canvasSize = engine::RectTransform::Of(*screen)->Size();
    // Size is in canvas units, and the scale factor turns it into pixels. At a factor of 1.5, for
    // example, 1600 by 720 units would fill the 2400 by 1080 screen. One pixel of rounding is
    // allowed.
    EXPECT_NEAR(canvasSize.x * canvas->ScaleFactor(), kPhone.x, 1.0f);
    EXPECT_NEAR(canvasSize.y * canvas->ScaleFactor(), kPhone.y, 1.0f);

    // Drawn first, the background is under the label; both cover the whole canvas.
    auto* background = screen->GetComponentInChildren<engine::Image>();
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->GetRectTransform()->Size(), canvasSize);
    const glm::vec4 dark = background->Color();
    EXPECT_EQ(dark.a, 1.0f);
    // The limit is on the sum of the channels, so a grey must stay below 0.2 in each.
    EXPECT_LT(dark.r + dark.g + dark.b, 0.6f);

    auto* text = screen->GetComponent<TextElement>();
    ASSERT_NE(text, nullptr);
    engine::Text* label = text->Label();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetRectTransform()->Size(), canvasSize);
    EXPECT_EQ(label->Alignment(), engine::TextAnchor::MiddleCenter);
    EXPECT_EQ(label->Color(), glm::vec4(1.0f));
    EXPECT_GE(label->FontSize(), 48.0f);
    ASSERT_NE(label->GetFont(), nullptr);
    EXPECT_EQ(label->GetFont()->Name(), "DejaVuSans");
    EXPECT_EQ(label->GetText(), "Loading...");  // shown until a loader binds its text

    element->SetDisplayTextBinding(
        [](const core::IUiElement&) { return std::string("Loading game content..."); });
    // Read before the next step: binding alone must already replace the placeholder.
    EXPECT_EQ(label->GetText(), "Loading game content...");
    world.Step(1.0f / 60.0f);
    label->Refresh();
    EXPECT_FALSE(label->Layout().Glyphs().empty());
    // Info or lower passes; a single warning or error fails the test and prints its text.
    for (const engine::LogLine& line : capture.Lines()) {
        EXPECT_LT(line.level, engine::LogLevel::Warning) << line.text;
    }
}

}  // namespace
}  // namespace tarnwell::ui
