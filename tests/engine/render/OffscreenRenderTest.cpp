// Real pictures: scenes drawn through GL ES into render textures off-screen and read back.

#include "RenderFixture.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

namespace engine::testing {
namespace {

constexpr glm::u8vec4 kBackground{0, 0, 255, 255};

struct ViewCase {
    const char* name;
    bool orthographic;
    friend void PrintTo(const ViewCase& c, std::ostream* out) { *out << c.name; }
};

class LitBoxTest : public RenderFixture, public ::testing::WithParamInterface<ViewCase> {};

// The box sits up and to the right of the view's centre, so a picture turned over or mirrored
// anywhere between the camera and the read-back puts it in the wrong corner.
TEST_P(LitBoxTest, TheBoxShowsWhereTheCameraProjectsItAndTheRestIsBackground) {
    AddBox({0.8f, 0.8f, 0.0f}, {1, 0, 0, 1});
    AddLight({0, 0, 0});  // shining along +Z, straight onto the face the camera sees
    Camera& camera = AddCamera({0, 0, -5}, GetParam().orthographic);
    camera.SetTargetTexture(system->GetTemporary(kSize, kSize));
    const glm::vec3 at = camera.WorldToScreenPoint({0.8f, 0.8f, -0.5f});
    ASSERT_GT(at.x, kSize / 2.0f);
    ASSERT_GT(at.y, kSize / 2.0f);

    const Texture picture = Capture(camera);
    const glm::u8vec4 box = picture.GetPixel(static_cast<int>(at.x), static_cast<int>(at.y));
    EXPECT_GE(box.r, 250);  // red lit fully: ambient plus the light saturate
    EXPECT_EQ(box.g, 0);
    EXPECT_EQ(box.b, 0);
    EXPECT_EQ(box.a, 255);
    const int mirroredX = kSize - 1 - static_cast<int>(at.x);
    const int mirroredY = kSize - 1 - static_cast<int>(at.y);
    EXPECT_EQ(picture.GetPixel(mirroredX, static_cast<int>(at.y)), kBackground);
    EXPECT_EQ(picture.GetPixel(static_cast<int>(at.x), mirroredY), kBackground);
    EXPECT_EQ(picture.GetPixel(0, 0), kBackground);
    EXPECT_EQ(picture.GetPixel(kSize - 1, kSize - 1), kBackground);
    EXPECT_EQ(system->LastDrawCount(), 1);
}

TEST_P(LitBoxTest, AFaceTurnedFromTheLightGetsOnlyAmbient) {
    AddBox({0, 0, 0}, {1, 1, 1, 1});
    AddLight({0, 180, 0});  // shining along -Z: onto the far face
    system->SettingsFor(*scene).ambientLight = {0.2f, 0.4f, 0.6f, 1};
    Camera& camera = AddCamera({0, 0, -5}, GetParam().orthographic);
    const glm::u8vec4 centre = Capture(camera).GetPixel(kSize / 2, kSize / 2);
    EXPECT_NEAR(centre.r, 51, 2);
    EXPECT_NEAR(centre.g, 102, 2);
    EXPECT_NEAR(centre.b, 153, 2);
}

TEST_P(LitBoxTest, ACullingMaskWithoutTheBoxLayerShowsOnlyBackground) {
    AddBox({0, 0, 0}, {1, 0, 0, 1}, 8);
    AddLight({0, 0, 0});
    Camera& camera = AddCamera({0, 0, -5}, GetParam().orthographic);
    camera.SetCullingMask(~(1u << 8));
    const Texture picture = Capture(camera);
    for (const glm::u8vec4& p : picture.Pixels()) ASSERT_EQ(p, kBackground);
    EXPECT_EQ(system->LastDrawCount(), 0);

    camera.SetCullingMask(1u << 8);  // and with only that layer it is there
    EXPECT_NE(Capture(camera).GetPixel(kSize / 2, kSize / 2), kBackground);
}

INSTANTIATE_TEST_SUITE_P(Projections, LitBoxTest,
                         ::testing::Values(ViewCase{"Perspective", false}, ViewCase{"Orthographic", true}),
                         [](const auto& info) { return std::string(info.param.name); });

using CameraOrderTest = RenderFixture;

// Enabled cameras draw every frame in order of depth: the last one's clear wins.
TEST_F(CameraOrderTest, CamerasDrawInDepthOrder) {
    auto target = system->GetTemporary(kSize, kSize);
    Camera& red = AddCamera({0, 0, -5}, false);
    Camera& green = AddCamera({0, 0, -5}, false);
    red.SetBackgroundColor({1, 0, 0, 1});
    green.SetBackgroundColor({0, 1, 0, 1});
    red.SetTargetTexture(target);
    green.SetTargetTexture(target);
    system->SetActiveTexture(target);
    const std::pair<float, glm::u8vec4> cases[] = {{1.0f, {255, 0, 0, 255}}, {-1.0f, {0, 255, 0, 255}}};
    for (const auto& [redDepth, expected] : cases) {
        red.SetDepth(redDepth);
        world.Step(1.0f / 60.0f);
        Texture picture(kSize, kSize);
        system->ReadPixels(picture, {0, 0, kSize, kSize});
        EXPECT_EQ(picture.GetPixel(5, 5), expected) << "red depth " << redDepth;
    }
    // A disabled camera no longer draws by itself, but still on demand.
    green.SetEnabled(false);
    red.SetEnabled(false);
    green.Render();
    Texture picture(kSize, kSize);
    system->ReadPixels(picture, {0, 0, kSize, kSize});
    EXPECT_EQ(picture.GetPixel(5, 5), glm::u8vec4(0, 255, 0, 255));
}

using TransparencyTest = RenderFixture;

// Two half-transparent quads over black: drawn back to front the near colour dominates.
// They are created near-first, so the order has to come from sorting; once they swap places the
// order kept from the frame before must be sorted again.
TEST_F(TransparencyTest, TransparentRenderersBlendBackToFrontAfterOpaqueOnes) {
    Camera& camera = AddCamera({0, 0, -5}, true);
    camera.SetBackgroundColor({0, 0, 0, 1});
    auto addQuad = [&](float z, const glm::vec4& color) -> MeshRenderer& {
        MeshRenderer& quad = AddBox({0, 0, z}, color);
        quad.SetPrimitive(PrimitiveType::Quad);
        quad.GetTransform().SetLocalScale({10, 10, 1});
        quad.GetMaterial().SetShader("Unlit");
        quad.GetMaterial().SetColor(color);
        quad.GetMaterial().SetRenderQueue(kTransparentQueue);
        return quad;
    };
    MeshRenderer& red = addQuad(-1.0f, {1, 0, 0, 0.5f});
    MeshRenderer& green = addQuad(0.0f, {0, 1, 0, 0.5f});
    MeshRenderer& wall = AddBox({0, 0, 2}, {0, 0, 1, 1});  // opaque, behind both, made last
    wall.GetMaterial().SetShader("Unlit");
    wall.GetTransform().SetLocalScale({10, 10, 1});
    AddBox({0, 0, -20}, {1, 1, 1, 1});  // behind the camera: culled

    // blue wall, then the far quad at half, then the near one at half
    const glm::u8vec4 p = Capture(camera).GetPixel(kSize / 2, kSize / 2);
    EXPECT_NEAR(p.r, 128, 2);
    EXPECT_NEAR(p.g, 64, 2);
    EXPECT_NEAR(p.b, 64, 2);
    EXPECT_EQ(system->LastDrawCount(), 3);

    red.GetTransform().SetPosition({0, 0, 0});
    green.GetTransform().SetPosition({0, 0, -1});
    const glm::u8vec4 swapped = Capture(camera).GetPixel(kSize / 2, kSize / 2);
    EXPECT_NEAR(swapped.r, 64, 2);
    EXPECT_NEAR(swapped.g, 128, 2);
    EXPECT_NEAR(swapped.b, 64, 2);
}

using SkyboxTest = RenderFixture;

TEST_F(SkyboxTest, ACameraClearingWithTheSkyBoxShowsItsGradient) {
    Material sky(*Shader::Find("Skybox"));
    sky.SetColor("_SkyColor", {1, 0, 0, 1});
    sky.SetColor("_HorizonColor", {0, 0, 1, 1});
    sky.SetColor("_GroundColor", {0, 1, 0, 1});
    system->SettingsFor(*scene).skybox = sky;
    Camera& camera = AddCamera({0, 0, 0}, false);
    camera.SetClearFlags(CameraClearFlags::Skybox);
    const Texture picture = Capture(camera);
    const glm::u8vec4 top = picture.GetPixel(kSize / 2, kSize - 1);
    const glm::u8vec4 middle = picture.GetPixel(kSize / 2, kSize / 2);
    const glm::u8vec4 bottom = picture.GetPixel(kSize / 2, 0);
    EXPECT_GT(top.r, 150);
    EXPECT_EQ(top.g, 0);
    EXPECT_GT(bottom.g, 150);
    EXPECT_EQ(bottom.r, 0);
    EXPECT_GT(middle.b, 200);

    system->SettingsFor(*scene).skybox.reset();  // no sky box: the background colour
    EXPECT_EQ(Capture(camera).GetPixel(kSize / 2, kSize - 1), kBackground);
}

// The sky fills only what the opaque geometry leaves, and what is blended over the scene shows the
// sky through it, not the background colour.
TEST_F(SkyboxTest, TheSkyShowsAroundOpaqueGeometryAndThroughWhatIsBlendedOverIt) {
    Material sky(*Shader::Find("Skybox"));
    sky.SetColor("_SkyColor", {1, 0, 0, 1});
    sky.SetColor("_HorizonColor", {1, 0, 0, 1});
    sky.SetColor("_GroundColor", {1, 0, 0, 1});
    system->SettingsFor(*scene).skybox = sky;
    Camera& camera = AddCamera({0, 0, 0}, false);
    camera.SetClearFlags(CameraClearFlags::Skybox);
    MeshRenderer& box = AddBox({0, 0, 5}, {1, 1, 1, 1});
    box.GetMaterial().SetShader("Unlit");
    MeshRenderer& veil = AddBox({0, 0, 2}, {0, 1, 0, 0.5f});
    veil.SetPrimitive(PrimitiveType::Quad);
    veil.GetTransform().SetLocalScale({10, 10, 1});
    veil.GetMaterial().SetShader("Unlit");
    veil.GetMaterial().SetRenderQueue(kTransparentQueue);

    const Texture picture = Capture(camera);
    const glm::u8vec4 overBox = picture.GetPixel(kSize / 2, kSize / 2);
    const glm::u8vec4 overSky = picture.GetPixel(2, kSize - 3);
    EXPECT_NEAR(overBox.r, 128, 2);
    EXPECT_NEAR(overBox.g, 255, 2);
    EXPECT_NEAR(overBox.b, 128, 2);
    EXPECT_NEAR(overSky.r, 128, 2) << "half the sky's red under the veil";
    EXPECT_NEAR(overSky.g, 128, 2);
    EXPECT_NEAR(overSky.b, 0, 2);
}

using SpriteTest = RenderFixture;

struct SpriteCase {
    glm::vec2 pivot;
    // screen pixel -> texel of the 4x4 texture; (-1, -1): background
    std::vector<std::pair<glm::ivec2, glm::ivec2>> samples;
};

// A 4x4 texture whose texels all differ; the sprite cuts its inner 2x2 and, at 2 pixels per
// unit, is one unit wide: exactly the view of an orthographic camera of size 0.5.
TEST_F(SpriteTest, ASpriteCutFromATextureRectangleSamplesTheRightTexels) {
    auto texture = std::make_shared<Texture>(4, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) texture->SetPixel(x, y, glm::u8vec4(40 + x * 60, 40 + y * 60, 7, 255));
    }
    texture->SetFilter(FilterMode::Point);
    const SpriteCase cases[] = {
        {{0.5f, 0.5f}, {{{16, 16}, {1, 1}}, {{48, 16}, {2, 1}}, {{16, 48}, {1, 2}}, {{48, 48}, {2, 2}}}},
        {{0.0f, 0.0f}, {{{48, 48}, {1, 1}}, {{16, 16}, {-1, -1}}, {{48, 16}, {-1, -1}}}},
    };
    Camera& camera = AddCamera({0, 0, -5}, true);
    camera.SetOrthographicSize(0.5f);
    camera.SetBackgroundColor({0, 0, 0, 0});
    auto& renderer = world.CreateGameObject("Sprite").AddComponent<SpriteRenderer>();
    for (const SpriteCase& c : cases) {
        renderer.SetSprite(Sprite::Create(texture, Rect{1, 1, 2, 2}, c.pivot, 2.0f));
        const Texture picture = Capture(camera);
        for (const auto& [pixel, texel] : c.samples) {
            const glm::u8vec4 expected = texel.x < 0 ? glm::u8vec4(0) : texture->GetPixel(texel.x, texel.y);
            EXPECT_EQ(picture.GetPixel(pixel.x, pixel.y), expected)
                << "pivot " << c.pivot.x << "," << c.pivot.y << " pixel " << pixel.x << "," << pixel.y;
        }
    }
}

struct SortingCase {
    const char* name;
    // The first sprite made is red; the expected winner's colour is the one that should show.
    float redZ;
    int redOrder;
    float greenZ;
    int greenOrder;
    glm::u8vec4 shown;
};

// Two opaque-looking sprites over the same pixels. Sprites blend without writing depth, so
// what shows is what drew last: the sorting order decides first, distance only among equals.
TEST_F(SpriteTest, AHigherSortingOrderDrawsOnTopWhateverTheDistance) {
    auto white = std::make_shared<Texture>(1, 1);
    white->SetPixel(0, 0, glm::u8vec4(255));
    const glm::u8vec4 red(255, 0, 0, 255), green(0, 255, 0, 255);
    const SortingCase cases[] = {
        {"equal depth, red higher", 0.0f, 1, 0.0f, 0, red},
        {"equal depth, green higher", 0.0f, 0, 0.0f, 1, green},
        {"red higher and farther", 3.0f, 2, 0.0f, 1, red},
        {"green higher and farther", 0.0f, -1, 3.0f, 0, green},
        {"equal orders: the nearer on top", 0.0f, 4, 3.0f, 4, red},
        {"equal orders, made far first", 3.0f, 0, 0.0f, 0, green},
    };
    Camera& camera = AddCamera({0, 0, -5}, true);
    camera.SetBackgroundColor({0, 0, 0, 1});
    auto makeSprite = [&](const char* name, const glm::vec4& color) -> SpriteRenderer& {
        auto& r = world.CreateGameObject(name).AddComponent<SpriteRenderer>();
        r.SetSprite(Sprite::Create(white, Rect{0, 0, 1, 1}, {0.5f, 0.5f}, 0.1f));  // 10 units wide
        r.SetColor(color);
        return r;
    };
    SpriteRenderer& redSprite = makeSprite("Red", {1, 0, 0, 1});
    SpriteRenderer& greenSprite = makeSprite("Green", {0, 1, 0, 1});
    for (const SortingCase& c : cases) {
        redSprite.GetTransform().SetPosition({0, 0, c.redZ});
        redSprite.SetSortingOrder(c.redOrder);
        greenSprite.GetTransform().SetPosition({0, 0, c.greenZ});
        greenSprite.SetSortingOrder(c.greenOrder);
        EXPECT_EQ(Capture(camera).GetPixel(kSize / 2, kSize / 2), c.shown) << c.name;
    }
}

using StreamTest = RenderFixture;

// A quad in clip space between x0 and x1 (full height), wound as front faces are.
void AddQuad(std::vector<StreamVertex>& vertices, std::vector<std::uint32_t>& indices, float x0, float x1,
             const glm::vec4& color) {
    const auto base = static_cast<std::uint32_t>(vertices.size());
    for (const glm::vec2 p : {glm::vec2(x0, -1), glm::vec2(x0, 1), glm::vec2(x1, 1), glm::vec2(x1, -1)})
        vertices.push_back({glm::vec3(p, 0.0f), glm::vec3(0, 0, -1), glm::vec2(0), color});
    for (const std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + k);
}

// Each step streams new geometry into the same buffers (growing, then shrinking back) and
// draws one index range of it; what shows must be exactly that range of that step's geometry.
TEST_F(StreamTest, StreamedGeometryDrawsTheRangeAskedAsTheBuffersGrowAndAreReused) {
    struct Quad {
        float x0, x1;
        glm::vec4 color;
    };
    struct Step {
        std::vector<Quad> quads;
        size_t drawn;  // which quad's indices to draw
        glm::u8vec4 left, right;
    };
    const glm::u8vec4 red(255, 0, 0, 255), green(0, 255, 0, 255), clear(0, 0, 0, 255);
    const std::vector<Step> steps = {
        {{{-1, 0, {1, 0, 0, 1}}}, 0, red, clear},
        {{{-1, 0, {0, 1, 0, 1}}, {0, 1, {1, 0, 0, 1}}, {-1, 1, {1, 1, 1, 1}}}, 1, clear, red},
        {{{0, 1, {0, 1, 0, 1}}}, 0, clear, green},
        {{{-1, 1, {0, 0, 0, 1}}, {-1, 0, {0, 1, 0, 1}}}, 1, green, clear},
    };
    const Material material(*Shader::Find("Sprite"));
    auto target = system->GetTemporary(kSize, kSize, 24);
    std::vector<StreamVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<glm::u8vec4> pixels;
    for (size_t i = 0; i < steps.size(); ++i) {
        vertices.clear();
        indices.clear();
        for (const Quad& q : steps[i].quads) AddQuad(vertices, indices, q.x0, q.x1, q.color);
        device_->BindTarget(target.get());
        device_->Clear(true, true, {0, 0, 0, 1});
        device_->StreamGeometry(vertices, indices);
        device_->DrawStreamed(steps[i].drawn * 6, 6, material, DrawParameters{});
        device_->ReadPixels({0, 0, kSize, kSize}, pixels);
        const size_t row = static_cast<size_t>(kSize / 2) * kSize;
        EXPECT_EQ(pixels[row + kSize / 4], steps[i].left) << "step " << i;
        EXPECT_EQ(pixels[row + kSize * 3 / 4], steps[i].right) << "step " << i;
    }
    system->ReleaseTemporary(target);
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

// A box over a floor, the sun slanting down and forward: its shadow falls on the floor behind it,
// where a camera looking down from the side sees it.
class ShadowTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        if (HasFatalFailure())
            return;
        floor = &AddBox({0, -0.1f, 0}, {1, 1, 1, 1});
        floor->GetTransform().SetLocalScale({8, 0.2f, 8});
        caster = &AddBox({0, 1, 0}, {1, 0, 0, 1});
        AddLight({60, 0, 0});
        system->SettingsFor(*scene).ambientLight = {0.2f, 0.2f, 0.2f, 1};
        camera = &AddCamera({3, 8, 1.1f}, false);
        camera->GetTransform().LookAt(kShaded);
        camera->SetShadows(true);
    }

    /// Brightness of a floor point in the picture.
    int Floor(const glm::vec3& point) {
        const glm::vec3 at = camera->WorldToScreenPoint(point);
        return Capture(*camera).GetPixel(static_cast<int>(at.x), static_cast<int>(at.y)).g;
    }

    static constexpr glm::vec3 kShaded{0, 0, 1.1f};  // behind the box as the sun sees it
    static constexpr glm::vec3 kSunlit{0, 0, -2.5f};
    MeshRenderer* floor = nullptr;
    MeshRenderer* caster = nullptr;
    Camera* camera = nullptr;
};

TEST_F(ShadowTest, TheSunsShadowDarkensTheFloorBehindACasterAndNothingElse) {
    const int shaded = Floor(kShaded);
    EXPECT_GT(system->LastShadowCasterCount(), 0);
    const int sunlit = Floor(kSunlit);
    EXPECT_LT(shaded, sunlit - 60) << "the floor behind the box lies in its shadow";
    camera->SetShadows(false);
    EXPECT_NEAR(Floor(kShaded), sunlit, 2) << "without shadows it is lit like the rest";
    EXPECT_EQ(system->LastShadowCasterCount(), 0);
}

// The map takes the casters whose shadow can fall into the view, seen or not: the box out of a
// camera that looks down at its shadow still darkens it; a box whose shadow falls far behind the
// camera is left out.
TEST_F(ShadowTest, CastersOutOfViewAreDrawnOnlyWhereTheirShadowFallsIntoIt) {
    const int sunlit = Floor(kSunlit);
    const int casters = system->LastShadowCasterCount();
    camera->GetTransform().SetPosition(kShaded + glm::vec3(0, 3, 0.3f));
    camera->GetTransform().LookAt(kShaded);
    camera->SetFieldOfView(20.0f);
    ASSERT_FALSE(camera->Sees(*caster));
    EXPECT_LT(Floor(kShaded), sunlit - 60) << "the unseen box's shadow";
    EXPECT_EQ(system->LastShadowCasterCount(), casters);
    // In the map's reach, but its shadow falls away from the view.
    AddBox({0, 1, 5}, {0, 1, 0, 1});
    EXPECT_LT(Floor(kShaded), sunlit - 60);
    EXPECT_EQ(system->LastShadowCasterCount(), casters) << "the far box's shadow cannot reach the view";
}

TEST_F(ShadowTest, NoShadowWhereTheCasterCastsNoneTheQualityIsLowOrShadowsAreOff) {
    // The picture after the one that made the map: the very first shadowed picture of a new
    // device reads a few levels darker at this point on the software renderer.
    Floor(kSunlit);
    const int sunlit = Floor(kSunlit);
    for (const char* change : {"caster off", "low quality", "settings off"}) {
        SCOPED_TRACE(change);
        caster->SetCastShadows(std::string_view(change) != "caster off");
        system->Quality().SetLevel(std::string_view(change) == "low quality" ? 1 : 5);
        system->Shadows().enabled = std::string_view(change) != "settings off";
        EXPECT_NEAR(Floor(kShaded), sunlit, 2);
    }
    caster->SetCastShadows(true);
    system->Quality().SetLevel(5);
    system->Shadows().enabled = true;
    EXPECT_LT(Floor(kShaded), sunlit - 60) << "and back with everything on";
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

using BatchTest = RenderFixture;

// Three copies of one box in three colours go in one call, each in its own colour.
TEST_F(BatchTest, CopiesOfAMeshGoInOneCallEachInItsColour) {
    Camera& camera = AddCamera({0, 0, -5}, true);
    camera.SetBackgroundColor({0, 0, 0, 1});
    const glm::vec4 colours[3] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    const float xs[3] = {-1.5f, 0.0f, 1.5f};
    for (int i = 0; i < 3; ++i) {
        MeshRenderer& box = AddBox({xs[i], 0, 0}, colours[i]);
        box.GetMaterial().SetShader("Unlit");
        box.GetTransform().SetLocalScale({0.8f, 0.8f, 0.8f});
    }
    const Texture unlit = Capture(camera);
    EXPECT_EQ(system->LastDrawCount(), 3);
    EXPECT_EQ(system->LastDrawCallCount(), 1);
    for (int i = 0; i < 3; ++i) {
        const glm::vec3 at = camera.WorldToScreenPoint({xs[i], 0, 0});
        EXPECT_EQ(glm::vec4(unlit.GetPixel(static_cast<int>(at.x), static_cast<int>(at.y))) / 255.0f,
                  colours[i])
            << "copy " << i;
    }
}

// A sphere stretched along one axis is lit the same drawn alone and drawn among copies: the
// copies' normals turn by each copy's own inverse transpose.
TEST_F(BatchTest, AStretchedCopyIsLitAsWhenDrawnAlone) {
    AddLight({50, -30, 0});
    Camera& camera = AddCamera({0, 0, -5}, true);
    camera.SetBackgroundColor({0, 0, 0, 1});
    const auto sphere = [&](const glm::vec3& at) -> MeshRenderer& {
        MeshRenderer& made = AddBox(at, {0.8f, 0.8f, 0.8f, 1});
        made.SetPrimitive(PrimitiveType::Sphere);
        made.GetTransform().SetLocalScale({4.0f, 1.0f, 1.0f});
        return made;
    };
    sphere({0, 0, 0});
    // A point on the sloping flank, where a stretched normal would lean the wrong way.
    const glm::vec3 at = camera.WorldToScreenPoint({1.2f, 0.3f, 0});
    const glm::ivec2 pixel(static_cast<int>(at.x), static_cast<int>(at.y));
    const glm::vec4 alone = glm::vec4(Capture(camera).GetPixel(pixel.x, pixel.y));
    ASSERT_EQ(system->LastDrawCallCount(), 1);
    sphere({0, 1.8f, 0});
    const glm::vec4 among = glm::vec4(Capture(camera).GetPixel(pixel.x, pixel.y));
    EXPECT_GE(system->LastDrawCount(), 2);
    EXPECT_EQ(system->LastDrawCallCount(), 1);
    EXPECT_LT(glm::distance(alone, among), 3.0f) << "alone " << alone.r << " among " << among.r;
}

// A material without a texture draws as one with a white texture does, alone and among copies,
// lit and unlit.
TEST_F(BatchTest, AMaterialWithoutATextureLooksAsWithAWhiteOne) {
    AddLight({50, -30, 0});
    Camera& camera = AddCamera({0, 0, -5}, false);
    camera.SetBackgroundColor({0, 0, 0, 1});
    auto white = std::make_shared<Texture>(1, 1);
    white->SetPixel(0, 0, glm::u8vec4(255));
    std::vector<MeshRenderer*> boxes;
    for (const float x : {-1.5f, 0.0f, 1.5f}) {
        boxes.push_back(&AddBox({x, 0, 0}, {0.8f, 0.5f, 0.3f, 1}));
        boxes.back()->GetTransform().SetEulerAngles({30, 40, 0});
    }
    for (const char* shader : {"Lit", "Unlit"}) {
        for (const size_t copies : {size_t{1}, boxes.size()}) {
            SCOPED_TRACE(std::string(shader) + (copies == 1 ? " alone" : " among copies"));
            for (size_t i = 0; i < boxes.size(); ++i) {
                boxes[i]->SetEnabled(i < copies);
                boxes[i]->GetMaterial().SetShader(shader);
                boxes[i]->GetMaterial().SetMainTexture(nullptr);
            }
            const Texture plain = Capture(camera);
            for (MeshRenderer* box : boxes) box->GetMaterial().SetMainTexture(white);
            const Texture textured = Capture(camera);
            EXPECT_TRUE(std::ranges::equal(plain.Pixels(), textured.Pixels()));
            EXPECT_GT(system->LastDrawCount(), 0);
        }
    }
}

// A sphere far away draws with fewer triangles, and looks as the full sphere would there: only a
// few pixels along its edge differ.
TEST_F(BatchTest, AFarSphereLooksAsTheFullSphereWould) {
    AddLight({50, -30, 0});
    Camera& camera = AddCamera({0, 0, 0}, false);
    camera.SetBackgroundColor({0, 0, 0, 1});
    MeshRenderer& sphere = AddBox({0.5f, 0.3f, 20}, {0.8f, 0.6f, 0.4f, 1});
    sphere.GetTransform().SetLocalScale({4, 4, 4});
    sphere.SetMesh(std::make_shared<const Mesh>(Mesh::CreatePrimitive(PrimitiveType::Sphere)));
    const Texture full = Capture(camera);
    sphere.SetPrimitive(PrimitiveType::Sphere);
    const Texture drawn = Capture(camera);
    int covered = 0, differing = 0;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const glm::ivec4 a(full.GetPixel(x, y)), b(drawn.GetPixel(x, y));
            covered += a.r > 0 ? 1 : 0;
            const glm::ivec4 d = glm::abs(a - b);
            differing += std::max({d.r, d.g, d.b}) > 24 ? 1 : 0;
        }
    }
    EXPECT_GT(covered, 80);
    EXPECT_LE(differing, covered / 10) << "of " << covered;
}

}  // namespace
}  // namespace engine::testing
