// The render system without a graphics device: scenes with cameras and renderers run, lists
// and queries work, nothing is drawn.

#include "engine/log/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Skybox.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ObjectDesc.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace engine {
namespace {

// A world whose render system is built with no device. `world` has to be declared before `system`,
// since members are initialised in order and `system` refers to the module added to `world`. Both
// exist before a test adds its first component, so components find the system in place.
class HeadlessRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Templates name components by type, so the registry must know those names before
        // ParseObjectDesc runs.
        RegisterRenderComponents(world.Registry());
        world.CreateEmptyScene("Main");
    }

    World world;
    RenderSystem& system = world.AddModule(std::make_unique<RenderSystem>());
};

// Covers three ways off the system's lists: deactivating the object, disabling the component and
// destroying the object. The first two must show at once, with no step in between, while the
// destroyed light is looked for only after a step.
TEST_F(HeadlessRenderTest, ComponentsListThemselvesWhileActiveAndEnabled) {
    GameObject& box = world.CreateGameObject("Box");
    auto& renderer = box.AddComponent<MeshRenderer>();
    auto& camera = world.CreateGameObject("Camera").AddComponent<Camera>();
    auto& light = world.CreateGameObject("Sun").AddComponent<Light>();
    EXPECT_EQ(system.Renderers().size(), 1u);
    EXPECT_EQ(system.Cameras().size(), 1u);
    EXPECT_EQ(system.Lights().size(), 1u);

    box.SetActive(false);
    camera.SetEnabled(false);
    EXPECT_TRUE(system.Renderers().empty());
    EXPECT_TRUE(system.Cameras().empty());
    box.SetActive(true);
    EXPECT_EQ(system.Renderers().front(), &renderer);

    world.Destroy(light.Owner());
    world.Step(1.0f / 60.0f);
    EXPECT_TRUE(system.Lights().empty());
    for (int i = 0; i < 3; ++i) world.Step(1.0f / 60.0f);  // rendering headless does nothing, safely
    EXPECT_EQ(system.LastDrawCount(), 0);
}

// Aims at removal that does not keep order. If the last entry fills the gap, taking 1 out of 0, 1,
// 2, 3 leaves 0, 3, 2, and renderer 3 must then leave from index 1, not from its old index 3. A
// stale index would drop the wrong renderer or reach past the end.
TEST_F(HeadlessRenderTest, RenderersLeavingInAnyOrderLeaveTheOthersListedOnce) {
    std::vector<GameObject*> boxes;
    for (int i = 0; i < 4; ++i) {
        boxes.push_back(&world.CreateGameObject("Box" + std::to_string(i)));
        boxes.back()->AddComponent<MeshRenderer>();
    }
    // Sorts because the order of the list does not matter here, but keeps duplicates, so a
    // renderer listed twice fails the comparison.
    const auto listed = [&] {
        std::vector<const GameObject*> owners;
        for (const Renderer* r : system.Renderers()) owners.push_back(&r->Owner());
        std::ranges::sort(owners);
        return owners;
    };
    const auto expect = [&](std::vector<const GameObject*> owners) {
        std::ranges::sort(owners);
        EXPECT_EQ(listed(), owners);
    };
    boxes[1]->SetActive(false);  // from the middle
    expect({boxes[0], boxes[2], boxes[3]});
    boxes[3]->SetActive(false);  // the one that took its place
    expect({boxes[0], boxes[2]});
    boxes[1]->SetActive(true);
    boxes[0]->SetActive(false);
    expect({boxes[1], boxes[2]});
    boxes[2]->SetActive(false);
    boxes[1]->SetActive(false);
    EXPECT_TRUE(system.Renderers().empty());
}

// An enabled camera without the tag is not chosen, nor is a tagged one that is disabled. The last
// step tags a camera that already exists, so a tag set after the component was added has to count
// too.
TEST_F(HeadlessRenderTest, MainCameraIsTheEnabledOneTaggedMainCamera) {
    auto& other = world.CreateGameObject("Other").AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(world), nullptr);
    GameObject& object = world.CreateGameObject("Main");
    object.SetTag("MainCamera");
    auto& main = object.AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(world), &main);
    main.SetEnabled(false);
    EXPECT_EQ(Camera::Main(world), nullptr);
    other.Owner().SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(world), &other);
}

TEST(HeadlessRender, MainCameraIsFoundWithoutARenderSystemToo) {
    World world;
    world.CreateEmptyScene("Main");
    GameObject& object = world.CreateGameObject("Main");
    object.SetTag("MainCamera");
    auto& camera = object.AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(world), &camera);
    // With neither a system nor a target texture to give a size, the camera answers 1280 x 720.
    EXPECT_EQ(camera.PixelSize(), glm::ivec2(1280, 720));
    camera.Render();  // no system: nothing happens
}

// The 8 x 8 region is written from (2, 2) of a 4 x 4 texture, so only columns and rows 2 and 3
// receive pixels. The fill of 9 tells untouched pixels from written ones, which become 0; (3, 1)
// shares a written column but lies outside the written rows.
TEST_F(HeadlessRenderTest, ReadBackWithoutADeviceIsTransparentBlackAndClipped) {
    auto target = system.GetTemporary(8, 8);
    system.SetActiveTexture(target);
    Texture texture(4, 4);
    for (auto& p : texture.MutablePixels()) p = glm::u8vec4(9);
    system.ReadPixels(texture, {0, 0, 8, 8}, 2, 2);  // only a 2x2 corner fits
    EXPECT_EQ(texture.GetPixel(1, 1), glm::u8vec4(9));
    EXPECT_EQ(texture.GetPixel(2, 2), glm::u8vec4(0));
    EXPECT_EQ(texture.GetPixel(3, 3), glm::u8vec4(0));
    EXPECT_EQ(texture.GetPixel(3, 1), glm::u8vec4(9));
}

TEST_F(HeadlessRenderTest, TemporaryRenderTexturesAreReusedOnceReleased) {
    auto a = system.GetTemporary(64, 64);
    auto b = system.GetTemporary(64, 64);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->DepthBits(), 24);
    // `a` was still in use when `b` was requested, so they had to differ. Once released, `a`
    // itself answers the next request of its size.
    system.ReleaseTemporary(a);
    EXPECT_EQ(system.GetTemporary(64, 64), a);
    EXPECT_NE(system.GetTemporary(32, 32), a);
}

TEST_F(HeadlessRenderTest, TemplatesCarryRenderComponentsWithTheirFields) {
    const auto json = nlohmann::json::parse(R"({
        "name": "Probe", "layer": 31,
        "components": [
            { "type": "Camera", "fields": { "orthographic": true, "orthographicSize": 2.5, "nearClipPlane": 0.1,
                "farClipPlane": 50, "clearFlags": "SolidColor", "backgroundColor": [0, 0, 0, 0], "depth": 3,
                "cullingMask": 2147483648, "fieldOfView": 40 } },
            { "type": "MeshRenderer", "fields": { "mesh": "Sphere",
                "materials": [ { "shader": "Unlit", "color": [1, 0.5, 0, 1] }, { "shader": "Lit" } ] } },
            { "type": "Light", "fields": { "color": [1, 1, 1, 1], "intensity": 0.5 } }
        ] })");
    ObjectDesc desc;
    DescError error;
    ASSERT_TRUE(ParseObjectDesc(json, world.Registry(), "Probe.json", desc, error)) << error.message;
    GameObject& probe = world.Instantiate(desc);

    const auto* camera = probe.GetComponent<Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->Orthographic());
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 2.5f);
    EXPECT_FLOAT_EQ(camera->NearClipPlane(), 0.1f);
    EXPECT_EQ(camera->ClearFlags(), CameraClearFlags::SolidColor);
    // The template's 2147483648 is bit 31, one more than a signed 32-bit integer can hold, so the
    // mask must not pass through one.
    EXPECT_EQ(camera->CullingMask(), 1u << 31);
    EXPECT_FLOAT_EQ(camera->Depth(), 3.0f);
    const auto* renderer = probe.GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    // Compares identity, not content: the name has to lead to the shared built-in mesh.
    EXPECT_EQ(renderer->GetMesh(), Mesh::SharedPrimitive(PrimitiveType::Sphere));
    ASSERT_EQ(renderer->Materials().size(), 2u);
    EXPECT_EQ(renderer->Materials()[0].GetShader().Name(), "Unlit");
    EXPECT_EQ(renderer->Materials()[0].Color(), glm::vec4(1, 0.5f, 0, 1));
    EXPECT_FLOAT_EQ(probe.GetComponent<Light>()->Intensity(), 0.5f);

    // A copy of the live object carries the same fields.
    GameObject& copy = world.Instantiate(probe);
    EXPECT_EQ(copy.GetComponent<MeshRenderer>()->Materials()[0].Color(), glm::vec4(1, 0.5f, 0, 1));
    EXPECT_EQ(copy.GetComponent<Camera>()->CullingMask(), 1u << 31);
    // Describing both objects as JSON compares their components in one go, including described
    // fields not checked one by one above.
    EXPECT_EQ(ObjectDescToJson(DescribeObject(copy, world.Registry()))["components"],
              ObjectDescToJson(DescribeObject(probe, world.Registry()))["components"]);
}

// The order is negative and differs from the default of 0 checked last, so a value lost in parsing
// or copying would show.
TEST_F(HeadlessRenderTest, SpriteTemplatesCarryTheirSortingOrder) {
    const auto json = nlohmann::json::parse(R"({ "name": "Marker", "components": [
        { "type": "SpriteRenderer", "fields": { "color": [1, 0, 0, 1], "sortingOrder": -7 } } ] })");
    ObjectDesc desc;
    DescError error;
    ASSERT_TRUE(ParseObjectDesc(json, world.Registry(), "Marker.json", desc, error)) << error.message;
    GameObject& marker = world.Instantiate(desc);
    ASSERT_NE(marker.GetComponent<SpriteRenderer>(), nullptr);
    EXPECT_EQ(marker.GetComponent<SpriteRenderer>()->SortingOrder(), -7);
    EXPECT_EQ(world.Instantiate(marker).GetComponent<SpriteRenderer>()->SortingOrder(), -7);
    EXPECT_EQ(world.CreateGameObject("Plain").AddComponent<SpriteRenderer>().SortingOrder(), 0);
}

// Unknown names do not fail the parse. Each is logged and its field ends at a default: Lit for the
// shader, Skybox for the clear mode. The capture opens before parsing so that it holds messages
// from parsing and instantiating alike.
TEST_F(HeadlessRenderTest, BadRenderDataIsReportedAndLeavesUsableDefaults) {
    LogCapture log;
    const auto json = nlohmann::json::parse(R"({ "name": "Odd", "components": [
        { "type": "MeshRenderer", "fields": { "mesh": "Teapot", "materials": [ { "shader": "Glass" } ] } },
        { "type": "Camera", "fields": { "clearFlags": "Fog" } } ] })");
    ObjectDesc desc;
    DescError error;
    ASSERT_TRUE(ParseObjectDesc(json, world.Registry(), "Odd.json", desc, error)) << error.message;
    GameObject& odd = world.Instantiate(desc);
    EXPECT_TRUE(log.Contains("MeshRenderer: no built-in mesh named \"Teapot\""));
    EXPECT_TRUE(log.Contains("Material: no shader named \"Glass\""));
    EXPECT_TRUE(log.Contains("Camera: no clear mode named \"Fog\""));
    EXPECT_EQ(odd.GetComponent<MeshRenderer>()->GetMaterial().GetShader().Name(), "Lit");
    EXPECT_EQ(odd.GetComponent<Camera>()->ClearFlags(), CameraClearFlags::Skybox);
}

// A camera at the origin looking along +Z (60 degrees high, 16:9, clip 0.3 to 1000) and unit boxes.
TEST_F(HeadlessRenderTest, VisibilityIsTheCullingMaskAndTheFrustumOfAnActiveCamera) {
    GameObject& eye = world.CreateGameObject("Camera");
    auto& camera = eye.AddComponent<Camera>();
    camera.SetCullingMask(~(1u << 3));
    struct Case {
        const char* what;
        glm::vec3 position;
        glm::vec3 scale;
        int layer;
        bool visible;
    };
    // At depth 5 the view reaches 5 * tan(30 degrees) = 2.89 up and 2.89 * 16 / 9 = 5.13 sideways.
    // The box at x 5.5 begins at 5.0, so it crosses the right plane; the one at y 4 begins at 3.5,
    // above even the 3.18 reached at its back face. The box of 50 units surrounds the camera with
    // its corners all outside the view, so a test of corners alone would miss it.
    const Case cases[] = {
        {"ahead", {0, 0, 5}, {1, 1, 1}, 0, true},
        {"behind", {0, 0, -5}, {1, 1, 1}, 0, false},
        {"beside, past the right plane", {10, 0, 5}, {1, 1, 1}, 0, false},
        {"above, past the top plane", {0, 4, 5}, {1, 1, 1}, 0, false},
        {"across the right plane", {5.5f, 0, 5}, {1, 1, 1}, 0, true},
        {"across the near plane", {0, 0, 0.2f}, {1, 1, 1}, 0, true},
        {"past the far plane", {0, 0, 1005}, {1, 1, 1}, 0, false},
        {"around the camera", {0, 0, 0}, {50, 50, 50}, 0, true},
        {"ahead on a masked layer", {0, 0, 5}, {1, 1, 1}, 3, false},
    };
    for (const Case& c : cases) {
        GameObject& box = world.CreateGameObject(c.what);
        box.SetLayer(c.layer);
        box.GetTransform().SetPosition(c.position);
        box.GetTransform().SetLocalScale(c.scale);
        auto& renderer = box.AddComponent<MeshRenderer>();
        renderer.SetPrimitive(PrimitiveType::Box);
        // Sees asks this camera alone, IsVisible the system's active cameras; with a single active
        // camera the two must agree.
        EXPECT_EQ(camera.Sees(renderer), c.visible) << c.what;
        EXPECT_EQ(system.IsVisible(renderer), c.visible) << c.what;
        box.SetActive(false);
    }

    GameObject& box = world.CreateGameObject("Box");
    box.GetTransform().SetPosition({0, 0, 5});
    auto& renderer = box.AddComponent<MeshRenderer>();
    renderer.SetPrimitive(PrimitiveType::Box);
    // Half a turn about Y points the camera along -Z and leaves the box behind it. The quaternion
    // (1, 0, 0, 0) used next has w first, so it is the identity and turns the camera back.
    eye.GetTransform().SetRotation(glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0)));
    EXPECT_FALSE(system.IsVisible(renderer)) << "the camera turned away";
    eye.GetTransform().SetRotation(glm::quat(1, 0, 0, 0));
    EXPECT_TRUE(system.IsVisible(renderer));
    camera.SetEnabled(false);
    EXPECT_FALSE(system.IsVisible(renderer)) << "no active camera";
    EXPECT_TRUE(camera.Sees(renderer)) << "a disabled camera still answers for itself";
    camera.SetEnabled(true);
    renderer.SetEnabled(false);
    EXPECT_FALSE(system.IsVisible(renderer)) << "a disabled renderer";
    renderer.SetEnabled(true);
    renderer.SetMesh(nullptr);
    EXPECT_FALSE(system.IsVisible(renderer)) << "nothing to draw";
}

// The view is kept between queries: each thing it depends on, changed between two queries,
// changes the answer.
TEST_F(HeadlessRenderTest, AKeptViewFollowsEverythingItDependsOn) {
    GameObject& rig = world.CreateGameObject("Rig");
    GameObject& eye = rig.CreateChild("Camera");
    auto& camera = eye.AddComponent<Camera>();
    GameObject& box = world.CreateGameObject("Box");
    // The box spans x 2.5 to 3.5 and z 4.5 to 5.5, close enough to the view's edges for each
    // change below to push it out. Each such change is undone before the next, so every false
    // answer has a single cause.
    box.GetTransform().SetPosition({3, 0, 5});
    auto& renderer = box.AddComponent<MeshRenderer>();
    renderer.SetPrimitive(PrimitiveType::Box);
    EXPECT_TRUE(camera.Sees(renderer));

    rig.GetTransform().SetPosition({20, 0, 0});
    EXPECT_FALSE(camera.Sees(renderer)) << "the camera's parent moved";
    rig.GetTransform().SetPosition({0, 0, 0});
    EXPECT_TRUE(camera.Sees(renderer));
    // At the box's back face, depth 5.5, this lens reaches 5.5 * tan(10 degrees) * 16 / 9 = 1.72
    // sideways, short of the box's edge at 2.5. The portrait screen below falls short as well: 5.5
    // * tan(30 degrees) * 720 / 1280 = 1.79.
    camera.SetFieldOfView(20.0f);
    EXPECT_FALSE(camera.Sees(renderer)) << "a narrower lens";
    camera.SetFieldOfView(60.0f);
    EXPECT_TRUE(camera.Sees(renderer));
    system.SetHeadlessScreenSize({720, 1280});
    EXPECT_FALSE(camera.Sees(renderer)) << "a portrait screen";
    system.SetHeadlessScreenSize({1280, 720});
    EXPECT_TRUE(camera.Sees(renderer));
    camera.SetFarClipPlane(4.0f);
    EXPECT_FALSE(camera.Sees(renderer)) << "a nearer far plane";
    camera.SetFarClipPlane(1000.0f);
    camera.SetOrthographic(true);
    // Taking the size as half the view's height, 1 reaches 1.78 sideways and misses the box, while
    // 5 reaches 8.89.
    camera.SetOrthographicSize(1.0f);
    EXPECT_FALSE(camera.Sees(renderer)) << "a small orthographic view";
    camera.SetOrthographicSize(5.0f);
    EXPECT_TRUE(camera.Sees(renderer));
    EXPECT_TRUE(system.IsVisible(renderer));
}

TEST(Frustum, AnOrthographicViewCullsByItsBox) {
    const Frustum frustum(glm::orthoLH_NO(-2.0f, 2.0f, -1.0f, 1.0f, 1.0f, 10.0f));
    EXPECT_TRUE(frustum.Intersects({{0, 0, 5}, {0.1f, 0.1f, 0.1f}}));
    EXPECT_TRUE(frustum.Intersects({{2.05f, 0, 5}, {0.1f, 0.1f, 0.1f}}));
    EXPECT_FALSE(frustum.Intersects({{2.2f, 0, 5}, {0.1f, 0.1f, 0.1f}}));
    EXPECT_FALSE(frustum.Intersects({{0, 1.2f, 5}, {0.1f, 0.1f, 0.1f}}));
    EXPECT_FALSE(frustum.Intersects({{0, 0, 0.5f}, {0.1f, 0.1f, 0.1f}}));
    EXPECT_FALSE(frustum.Intersects({{0, 0, 10.5f}, {0.1f, 0.1f, 0.1f}}));
}

// A box outside the view whose sweep (a shadow cast along the light) crosses it meets the view; one
// swept away from it or short of it does not.
TEST(Frustum, ASweptBoxMeetsTheViewWhereverItsSweepCrossesIt) {
    const Frustum frustum(glm::orthoLH_NO(-2.0f, 2.0f, -1.0f, 1.0f, 1.0f, 10.0f));
    // The box's underside is at y 2.9 and the view's top at 1. A drop of 1.5 stops at 1.4, too
    // short; a drop of 6 ends below the view, so the path has to count and not just its end. The
    // slanted sweep ends outside at x 3, but halfway along the box is at (1.5, 1), within the side
    // limit of 2, and so enters through the top.
    const Bounds above{{0, 3, 5}, {0.1f, 0.1f, 0.1f}};
    const struct {
        glm::vec3 sweep;
        bool meets;
    } cases[] = {
        {{0, 0, 0}, false},     {{0, -6, 0}, true}, {{0, 6, 0}, false},
        {{0, -1.5f, 0}, false}, {{3, -4, 0}, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(frustum.IntersectsSwept(above, c.sweep), c.meets)
            << "sweep " << c.sweep.x << ", " << c.sweep.y << ", " << c.sweep.z;
    }
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// An active Skybox fills its scene's optional sky setting, and deactivating its object empties it
// again without a step in between.
TEST_F(HeadlessRenderTest, ASkyBoxIsItsScenesSkyWhileEnabled) {
    GameObject& sky = world.CreateGameObject("Default.skybox");
    auto& skybox = sky.AddComponent<Skybox>();
    const Scene& scene = sky.GetScene();
    ASSERT_TRUE(system.SettingsFor(scene).skybox.has_value());
    EXPECT_EQ(system.SettingsFor(scene).skybox->GetColor("_SkyColor"), skybox.skyColor);
    sky.SetActive(false);
    EXPECT_FALSE(system.SettingsFor(scene).skybox.has_value()) << "cameras fall back to their background";
}

}  // namespace
}  // namespace engine
