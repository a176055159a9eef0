// The editor drawn through a real GL ES context: the grid seen by the editor's camera, with a floor,
// the player, an enemy and a crate placed on it, written to the temporary folder as
// "MapBuilderEditor.png" to look at.

#include "engine/render/Camera.h"
#include "tests/mapbuilder/MapEditor.h"
#include "tests/support/Screenshot.h"

#include <gtest/gtest.h>

namespace tarnwell::mapbuilder {
namespace {

using tarnwell_testing::MapEditor;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

TEST(MapBuilderRenderTest, TheGridAndThePlacedObjectsShowThroughTheEditorsCamera) {
    auto device = tarnwell_testing::HiddenDevice(kWidth, kHeight);
    if (device == nullptr)
        GTEST_SKIP() << "no GL ES context here";
    MapEditor editor(device.get());
    ASSERT_TRUE(editor.Open());
    for (int row = 16; row <= 18; ++row)
        for (int column = 13; column <= 15; ++column) editor.Place("Default.terrain", row, column);
    editor.Place("PlayerCyberPunk.PlayerUnitActor", 17, 14);
    editor.Place("EnemyHuman.unitActor", 18, 13);
    editor.Place("WoodenCrate.gameObject", 16, 15);
    editor.test.Steps(5);
    const engine::Texture shot =
        tarnwell_testing::CaptureScreen(*editor.test.render, kWidth, kHeight, "MapBuilderEditor.png");

    const engine::Camera* camera = engine::Camera::Main(editor.test.world);
    ASSERT_NE(camera, nullptr);
    const auto at = [&](int row, int column) {
        const glm::vec3 p = camera->WorldToScreenPoint(
            *editor.Grid()->CellGetPosition(editor.Grid()->CellGetIndex(row, column, false)));
        return shot.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    // A free cell shows the scan's orange; a floor tile covers its cell in its own colour.
    const glm::u8vec4 free = at(5, 5);
    EXPECT_GT(free.r, 200);
    EXPECT_LT(free.b, 120);
    const glm::u8vec4 floor = at(16, 13);
    EXPECT_NE(floor, free);
}

}  // namespace
}  // namespace tarnwell::mapbuilder
