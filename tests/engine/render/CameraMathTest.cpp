/*
 * Checks that the camera converts world points to screen points and screen points to rays
 * consistently, in perspective and orthographic projection. The parameterised tests run once per
 * CameraCase on a 640 by 480 view, set through the RenderSystem before the camera is created. The
 * last test uses its own world and a 200 by 100 view to pin down what the orthographic size means
 * in pixels.
 */
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct CameraCase {
    const char* name;
    bool orthographic;
    // GoogleTest finds this by argument lookup and prints the name instead of the struct's raw
    // bytes.
    friend void PrintTo(const CameraCase& c, std::ostream* out) { *out << c.name; }
};

class CameraMathTest : public ::testing::TestWithParam<CameraCase> {
protected:
    void SetUp() override {
        world.AddModule(std::make_unique<RenderSystem>(nullptr, glm::ivec2(640, 480)));
        world.CreateEmptyScene("Main");
        camera = &world.CreateGameObject("Camera").AddComponent<Camera>();
        camera->SetOrthographic(GetParam().orthographic);
        camera->SetOrthographicSize(4.0f);
    }

    World world;
    // Borrowed from the world, which owns the object and its camera.
    Camera* camera = nullptr;
};

TEST_P(CameraMathTest, ScreenPointsAndRaysAgree) {
    camera->GetTransform().SetPosition({1.0f, 2.0f, -10.0f});
    camera->GetTransform().SetEulerAngles({10.0f, -15.0f, 5.0f});
    const glm::vec3 points[] = {{0, 0, 0}, {1, 2, 0}, {-2, 1, 3}, {3, -1, 8}, {0.5f, 4, -2}, {-1, -3, 20}};
    for (const glm::vec3& p : points) {
        SCOPED_TRACE(testing::Message() << "point " << p.x << "," << p.y << "," << p.z);
        const glm::vec3 screen = camera->WorldToScreenPoint(p);
        const Ray ray = camera->ScreenPointToRay(screen);
        const glm::vec3 toPoint = p - ray.origin;
        const float along = glm::dot(toPoint, ray.direction);
        EXPECT_GT(along, 0.0f);
        // Taking away the part along the ray leaves the sideways offset; zero means the point lies
        // on the ray through its own pixel.
        EXPECT_NEAR(glm::length(toPoint - ray.direction * along), 0.0f, 1e-3f);
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        const Transform& t = camera->GetTransform();
        // Screen z is the depth along the forward axis, not the straight distance to the camera,
        // so off-centre points have a smaller z than their distance.
        EXPECT_NEAR(screen.z, glm::dot(p - t.Position(), t.Forward()), 1e-3f);
    }
}

TEST_P(CameraMathTest, ScreenHasItsOriginBottomLeftAndXToTheRight) {
    camera->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    const glm::vec3 centre = camera->WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(centre.x, 320.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 240.0f, 1e-3f);
    EXPECT_NEAR(centre.z, 10.0f, 1e-4f);
    // Only the direction is checked, as the exact pixel differs between the two projections.
    const glm::vec3 rightUp = camera->WorldToScreenPoint({1, 1, 0});
    EXPECT_GT(rightUp.x, 320.0f);
    EXPECT_GT(rightUp.y, 240.0f);
    const Ray ray = camera->ScreenPointToRay({320.0f, 240.0f, 0.0f});
    EXPECT_NEAR(glm::dot(ray.direction, glm::vec3(0, 0, 1)), 1.0f, 1e-5f);
    // Rays start on the near plane, not at the camera's position.
    EXPECT_NEAR(ray.origin.z, -10.0f + camera->NearClipPlane(), 1e-4f);
}

// The name function gives readable test names; GoogleTest needs them unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Projections, CameraMathTest,
                         ::testing::Values(CameraCase{"Perspective", false},
                                           CameraCase{"Orthographic", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CameraMath, OrthographicSizeIsHalfTheViewHeight) {
    World world;
    world.AddModule(std::make_unique<RenderSystem>(nullptr, glm::ivec2(200, 100)));
    world.CreateEmptyScene("Main");
    auto& camera = world.CreateGameObject("Camera").AddComponent<Camera>();
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(2.0f);
    camera.GetTransform().SetPosition({0, 0, -5});
    // A size of 2 shows 4 units over 100 pixels, or 25 pixels a unit, so y = 2 lands at 50 + 2 *
    // 25 = 100, the top edge.
    const glm::vec3 top = camera.WorldToScreenPoint({0, 2, 0});
    const glm::vec3 right = camera.WorldToScreenPoint({4, 0, 0});  // aspect 2: half width 4
    EXPECT_NEAR(top.y, 100.0f, 1e-3f);
    EXPECT_NEAR(right.x, 200.0f, 1e-3f);
}

}  // namespace
}  // namespace engine
