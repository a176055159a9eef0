/*
 * Draws small scenes through a real graphics device and reads the pixels back. One device is made
 * for the whole suite and held in a static, while SetUp gives each test its own render system and
 * scene. Tests place boxes, lights and cameras in that world, then Capture turns a camera's view
 * into a texture. The system gets a raw pointer to the device, so the device has to outlive each
 * test's world.
 */
#include "RenderFixture.h"

#include "engine/scene/GameObject.h"

#include <cmath>

namespace engine::testing {

std::unique_ptr<GraphicsDevice> RenderFixture::device_;

void RenderFixture::SetUpTestSuite() {
    GraphicsSettings settings;
    settings.width = kSize;
    settings.height = kSize;
    settings.visible = false;
    settings.vsync = false;
    device_ = GraphicsDevice::Create(settings);
}

void RenderFixture::TearDownTestSuite() {
    device_.reset();
}

void RenderFixture::SetUp() {
    // A device that could not be made fails the test here, before its body runs.
    ASSERT_NE(device_, nullptr) << "no off-screen GL ES context";
    system = &world.AddModule(std::make_unique<RenderSystem>(device_.get()));
    scene = &world.CreateEmptyScene("Test");
}

MeshRenderer& RenderFixture::AddBox(const glm::vec3& position, const glm::vec4& color, int layer) {
    GameObject& object = world.CreateGameObject("Box");
    object.SetLayer(layer);
    object.GetTransform().SetPosition(position);
    auto& renderer = object.AddComponent<MeshRenderer>();
    renderer.SetPrimitive(PrimitiveType::Box);
    renderer.GetMaterial().SetColor(color);
    return renderer;
}

Camera& RenderFixture::AddCamera(const glm::vec3& position, bool orthographic) {
    GameObject& object = world.CreateGameObject("Camera");
    object.GetTransform().SetPosition(position);
    auto& camera = object.AddComponent<Camera>();
    camera.SetOrthographic(orthographic);
    camera.SetOrthographicSize(2.0f);
    camera.SetClearFlags(CameraClearFlags::SolidColor);
    camera.SetBackgroundColor({0, 0, 1, 1});
    return camera;
}

Light& RenderFixture::AddLight(const glm::vec3& eulerDegrees) {
    GameObject& object = world.CreateGameObject("Sun");
    object.GetTransform().SetEulerAngles(eulerDegrees);
    return object.AddComponent<Light>();
}

Texture RenderFixture::Capture(Camera& camera) {
    auto target = system->GetTemporary(kSize, kSize, 24);
    camera.SetTargetTexture(target);
    camera.Render();
    system->SetActiveTexture(target);
    Texture texture(kSize, kSize);
    system->ReadPixels(texture, {0, 0, kSize, kSize});
    // ReadPixels takes the active texture, so the target stays active until the copy is done and
    // is detached everywhere before it returns to the pool.
    system->SetActiveTexture(nullptr);
    camera.SetTargetTexture(nullptr);
    system->ReleaseTemporary(target);
    return texture;
}

glm::u8vec4 Bytes(const glm::vec4& color) {
    // Clamping comes first because a float outside 0 to 255 has no defined conversion to a byte.
    // Rounding turns 0.5 (127.5) into 128, where truncation would give 127.
    return glm::u8vec4(glm::round(glm::clamp(color, 0.0f, 1.0f) * 255.0f));
}

}  // namespace engine::testing
