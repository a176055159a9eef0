// The packaged loading screen drawn through a real GL ES context on SDL's off-screen surface,
// in a scene without any camera (as "Intro" starts), read back (and written to the temporary
// folder as a PNG to look at): dark everywhere except the bound text, which sits in the middle.

#include "core/contracts/ui/IUiElement.h"
#include "engine/assets/AssetStore.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiToolkitComponents.h"
#include "tests/support/Screenshot.h"
#include "ui/GameUiComponents.h"
#include "ui/UiRepository.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace tarnwell::ui {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;

TEST(LoadingScreenRenderTest, TheBoundTextIsDrawnWhiteInTheMiddleOfADarkScreen) {
    std::unique_ptr<engine::GraphicsDevice> device = tarnwell_testing::HiddenDevice(kWidth, kHeight);
    ASSERT_NE(device, nullptr) << "no off-screen GL ES context";
    {
        engine::World world;
        auto& render = world.AddModule(std::make_unique<engine::RenderSystem>(device.get()));
        world.AddModule(std::make_unique<engine::UiSystem>(world));
        engine::RegisterRenderComponents(world.Registry());
        engine::RegisterUiToolkitComponents(world.Registry());
        ui::RegisterGameUiComponents(world.Registry());
        engine::AssetStore assets(engine::AssetStore::DefaultRoot(), world.Registry());
        world.CreateEmptyScene("Intro");
        engine::Container scope(&world.AppScope(), "Intro");
        UiRepository repository(scope, world, assets);

        engine::GameObject* screen = repository.GetPrefabInstance("LoadingScreen.UIElement");
        ASSERT_NE(screen, nullptr);
        screen->GetComponent<core::IUiElement>()->SetDisplayTextBinding(
            [](const core::IUiElement&) { return std::string("Loading game content..."); });
        world.Step(1.0f / 60.0f);

        const engine::Texture shot =
            tarnwell_testing::CaptureScreen(render, kWidth, kHeight, "tarnwell_loading_screen.png");

        glm::ivec2 low(kWidth, kHeight), high(-1);
        int bright = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const glm::u8vec4 p = shot.GetPixel(x, y);
                if (std::min({p.r, p.g, p.b}) > 200) {
                    ++bright;
                    low = glm::min(low, glm::ivec2(x, y));
                    high = glm::max(high, glm::ivec2(x, y));
                }
            }
        }
        ASSERT_GT(bright, 200);
        // One line across the middle: centred both ways, a good part of the width, not the height.
        EXPECT_NEAR((low.x + high.x) / 2.0, kWidth / 2.0, kWidth * 0.03);
        EXPECT_NEAR((low.y + high.y) / 2.0, kHeight / 2.0, kHeight * 0.05);
        EXPECT_GT(high.x - low.x, kWidth / 3);
        EXPECT_LT(high.y - low.y, kHeight / 4);
        const glm::u8vec4 corner = shot.GetPixel(2, 2);
        EXPECT_LT(corner.r + corner.g + corner.b, 90);
        EXPECT_EQ(corner.a, 255);
    }
    device.reset();
}

}  // namespace
}  // namespace tarnwell::ui
