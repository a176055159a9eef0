// The debug view: the mesh's edges drawn as lines by the real renderer, off-screen.

#include "../render/RenderFixture.h"

#include "engine/nav/NavMeshDebugView.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/scene/GameObject.h"

namespace engine::testing {
namespace {

class NavMeshDebugViewTest : public RenderFixture {};

TEST_F(NavMeshDebugViewTest, TheMeshShowsAsLinesInAPictureAndFollowsCarving) {
    auto& nav = world.AddModule(std::make_unique<NavigationSystem>());
    NavGeometry floor;
    floor.AddQuad({-3, -3}, {3, 3}, 0.0f);
    ASSERT_NE(nav.Build({}, floor), nullptr);

    GameObject& view = world.CreateGameObject("NavMesh Debug");
    auto& debug = view.AddComponent<NavMeshDebugView>();
    debug.color = {1, 1, 0, 1};
    debug.lineWidth = 0.1f;
    debug.Refresh();
    const size_t edges = debug.EdgeCount();
    EXPECT_GE(edges, 4u);

    Camera& camera = AddCamera({0, 10, 0}, true);
    camera.SetOrthographicSize(4.0f);
    camera.GetTransform().SetEulerAngles({90, 0, 0});  // looking straight down
    const Texture picture = Capture(camera);
    int yellow = 0;
    int background = 0;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const glm::u8vec4 p = picture.GetPixel(x, y);
            yellow += (p.r > 200 && p.g > 200 && p.b < 60) ? 1 : 0;
            background += p == glm::u8vec4(0, 0, 255, 255) ? 1 : 0;
        }
    }
    EXPECT_GT(yellow, kSize);           // lines were drawn
    EXPECT_GT(background, yellow * 2);  // and they are lines, not a filled surface

    GameObject& crate = world.CreateGameObject("Crate");
    auto& obstacle = crate.AddComponent<NavMeshObstacle>();
    obstacle.carving = true;
    nav.Step(1.0f / 30.0f);
    debug.Refresh();
    EXPECT_GT(debug.EdgeCount(), edges);  // the hole's rim
}

}  // namespace
}  // namespace engine::testing
