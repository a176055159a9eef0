/*
 * Works out what a camera sees and where world points land on its target, from the object's
 * transform and the lens settings. The target's size gives the aspect, the aspect shapes the
 * projection, and projection times view yields the matrix behind the frustum planes, culling and
 * picking rays. That product and its frustum are kept under a key of their inputs and rebuilt at
 * the next query after an input differs, so setters need not invalidate them. Listing and drawing
 * go through the world's RenderSystem.
 */
#include "engine/render/Camera.h"

#include "engine/log/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <glm/gtc/matrix_transform.hpp>

#include <array>
#include <utility>

namespace engine {
namespace {

constexpr std::array<std::pair<CameraClearFlags, const char*>, 4> kClearNames = {{
    {CameraClearFlags::Skybox, "Skybox"},
    {CameraClearFlags::SolidColor, "SolidColor"},
    {CameraClearFlags::Depth, "Depth"},
    {CameraClearFlags::Nothing, "Nothing"},
}};

}  // namespace

glm::ivec2 Camera::PixelSize() const {
    if (target_)
        return {target_->Width(), target_->Height()};
    if (const auto* system = GetWorld().FindModule<RenderSystem>())
        return system->ScreenSize();
    // With neither a target nor a render system the queries still need a size; this one gives an
    // aspect of about 1.78.
    return {1280, 720};
}

float Camera::Aspect() const {
    const glm::ivec2 size = PixelSize();
    // A height of zero would divide by zero, so it counts as a square view.
    return size.y > 0 ? static_cast<float>(size.x) / static_cast<float>(size.y) : 1.0f;
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform& t = GetTransform();
    const glm::vec3 position = t.Position();
    return glm::lookAtLH(position, position + t.Forward(), t.Up());
}

glm::mat4 Camera::ProjectionMatrix() const {
    const float aspect = Aspect();
    if (orthographic_) {
        // Half the height: a size of 5 on 1280 by 720 spans -5 to 5 upward and about -8.89 to 8.89
        // across.
        const float h = orthographicSize_;
        return glm::orthoLH_NO(-h * aspect, h * aspect, -h, h, near_, far_);
    }
    // The _NO forms put clip depth between -w and w, which Frustum and ScreenPointToRay rely on.
    return glm::perspectiveLH_NO(glm::radians(fieldOfView_), aspect, near_, far_);
}

Camera::ViewKey Camera::CurrentViewKey() const {
    return {GetTransform().WorldVersion(),
            PixelSize(),
            fieldOfView_,
            orthographicSize_,
            near_,
            far_,
            orthographic_};
}

void Camera::UpdateView() const {
    const ViewKey key = CurrentViewKey();
    if (key == viewKey_)
        return;
    // The matrix must be rebuilt before the frustum, which takes its planes from it.
    viewKey_ = key;
    viewProjection_ = ProjectionMatrix() * ViewMatrix();
    frustum_ = Frustum(viewProjection_);
}

const glm::mat4& Camera::ViewProjection() const {
    UpdateView();
    return viewProjection_;
}

const Frustum& Camera::ViewFrustum() const {
    UpdateView();
    return frustum_;
}

// Unprojects the pixel at both ends of the clip depth and joins the two points. On 1280 by 720,
// pixel (960, 180) becomes (0.5, -0.5).
Ray Camera::ScreenPointToRay(const glm::vec3& screenPoint) const {
    const glm::vec2 size = PixelSize();
    const glm::vec2 ndc = glm::vec2(screenPoint) / size * 2.0f - 1.0f;
    const glm::mat4 inverse = glm::inverse(ViewProjection());
    const glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
    const glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
    const glm::vec3 origin = glm::vec3(nearPoint) / nearPoint.w;
    const glm::vec3 end = glm::vec3(farPoint) / farPoint.w;
    return {origin, glm::normalize(end - origin)};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    // View space is kept apart because its z is the distance returned; the projected depth is not
    // linear in perspective.
    const glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = ProjectionMatrix() * view;
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    const glm::vec2 size = PixelSize();
    const glm::vec2 pixels = (ndc + 1.0f) * 0.5f * size;
    return {pixels, view.z};
}

void Camera::Render() {
    if (auto* system = GetWorld().FindModule<RenderSystem>())
        system->RenderCamera(*this);
}

Camera* Camera::Main(const World& world) {
    // Where a render system exists its answer is final, even null; the tag search serves worlds
    // without one.
    if (const auto* system = world.FindModule<RenderSystem>())
        return system->MainCamera();
    for (Camera* camera : world.FindObjectsOfType<Camera>()) {
        if (camera->Enabled() && camera->Owner().CompareTag("MainCamera"))
            return camera;
    }
    return nullptr;
}

std::string Camera::ClearFlagsName() const {
    for (const auto& [flags, name] : kClearNames) {
        if (flags == clearFlags_)
            return name;
    }
    return "Skybox";
}

void Camera::SetClearFlagsName(const std::string& name) {
    for (const auto& [flags, text] : kClearNames) {
        if (name == text) {
            clearFlags_ = flags;
            return;
        }
    }
    Log::Error("Camera: no clear mode named \"{0}\"", name);
}

bool Camera::Sees(const Renderer& renderer) const {
    return Sees(renderer, ViewFrustum());
}

bool Camera::Sees(const Renderer& renderer, const Frustum& frustum) const {
    const int layer = renderer.Owner().Layer();
    // The range is tested first because shifting a 32-bit value by 32 or more is undefined. Layer
    // 5 tests mask bit 0x20.
    if (layer < 0 || layer > 31 || (cullingMask_ & (1u << static_cast<unsigned>(layer))) == 0)
        return false;
    return renderer.DrawnMesh() != nullptr && frustum.Intersects(renderer.WorldBounds());
}

void Camera::OnEnable() {
    if (auto* system = GetWorld().FindModule<RenderSystem>())
        system->Add(*this);
}

void Camera::OnDisable() {
    // Uses the kept pointer, so a camera that no system has listed does nothing here.
    if (system_ != nullptr)
        system_->Remove(*this);
}

}  // namespace engine
