// A shown window that is hidden draws nothing until it is shown again; a device made invisible
// for tests draws all the same, as its frames are read back.

#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

using namespace engine;

// A camera five units in front of a box, so a step that draws has something to count. The tests
// create the device first, so it is destroyed after the world that was given its address.
struct DrawingWorld {
    explicit DrawingWorld(GraphicsDevice& device)
        : render(world.AddModule(std::make_unique<RenderSystem>(&device))) {
        world.CreateEmptyScene("Test");
        GameObject& camera = world.CreateGameObject("Camera");
        camera.GetTransform().SetPosition({0, 0, -5});
        camera.AddComponent<Camera>();
        world.CreateGameObject("Box").AddComponent<MeshRenderer>().SetPrimitive(PrimitiveType::Box);
    }
    // Must stay declared before render: members are built in declaration order, and render's
    // initialiser calls into world.
    World world;
    RenderSystem& render;
};

TEST(HiddenWindowTest, AHiddenWindowDrawsNothingUntilShownAgain) {
    GraphicsSettings settings;
    settings.width = 64;
    settings.height = 64;
    settings.visible = true;
    settings.vsync = false;
    auto device = GraphicsDevice::Create(settings);
    ASSERT_NE(device, nullptr);
    EXPECT_FALSE(device->SwapWaits());
    DrawingWorld scene(*device);

    scene.world.Step(0.02f);
    EXPECT_TRUE(device->Presentable());
    EXPECT_GT(device->DrawCount(), 0);
    // Draws counted in the first step could otherwise remain and make the zero check below fail.
    device->ResetDrawCount();

    SDL_HideWindow(device->Window());
    scene.world.Step(0.02f);
    EXPECT_FALSE(device->Presentable());
    EXPECT_EQ(device->DrawCount(), 0);

    SDL_ShowWindow(device->Window());
    // No reset is needed here: the count was just seen to be zero, so a positive one comes from
    // this step.
    scene.world.Step(0.02f);
    EXPECT_TRUE(device->Presentable());
    EXPECT_GT(device->DrawCount(), 0);
}

TEST(HiddenWindowTest, ADeviceMadeInvisibleAlwaysDraws) {
    GraphicsSettings settings;
    settings.width = 64;
    settings.height = 64;
    settings.visible = false;
    auto device = GraphicsDevice::Create(settings);
    ASSERT_NE(device, nullptr);
    DrawingWorld scene(*device);
    scene.world.Step(0.02f);
    // Presentable does not simply mean visible: a device created invisible still reports true,
    // while one created visible reports false once hidden.
    EXPECT_TRUE(device->Presentable());
    EXPECT_GT(device->DrawCount(), 0);
}

}  // namespace
