#pragma once
// A view of the world: perspective (vertical field of view) or orthographic (half the view's
// height in world units), looking along the object's +Z with +Y up, left-handed.
//
// Screen points are pixels of the camera's target (its render texture, else the screen) with
// (0, 0) at the bottom-left corner and +Y up; a screen point's z is the distance in front of
// the camera along its forward axis.
//
// While active and enabled the camera is listed with the RenderSystem and draws every frame,
// in order of `Depth` (lower first). A disabled camera draws only when `Render` is called. A
// camera drawn with the interface is left out of that pass: the interface draws it among its
// screen overlays (see UiSystem).

#include "engine/render/Frustum.h"
#include "engine/render/Geometry.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class RenderSystem;
class Renderer;
class World;

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera final : public Component {
public:
    [[nodiscard]] bool Orthographic() const { return orthographic_; }
    void SetOrthographic(bool on) { orthographic_ = on; }
    /// Vertical, in degrees.
    [[nodiscard]] float FieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
    [[nodiscard]] float OrthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size) { orthographicSize_ = size; }
    [[nodiscard]] float NearClipPlane() const { return near_; }
    void SetNearClipPlane(float distance) { near_ = distance; }
    [[nodiscard]] float FarClipPlane() const { return far_; }
    void SetFarClipPlane(float distance) { far_ = distance; }
    /// Kept for framing code that sets a physical sensor (millimetres); the projection does not use it.
    [[nodiscard]] glm::vec2 SensorSize() const { return sensorSize_; }
    void SetSensorSize(glm::vec2 size) { sensorSize_ = size; }

    [[nodiscard]] CameraClearFlags ClearFlags() const { return clearFlags_; }
    /// Skybox falls back to the background colour where the scene has no sky-box material.
    void SetClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
    [[nodiscard]] glm::vec4 BackgroundColor() const { return background_; }
    void SetBackgroundColor(const glm::vec4& color) { background_ = color; }
    [[nodiscard]] float Depth() const { return depth_; }
    void SetDepth(float depth) { depth_ = depth; }
    /// Bit n set: objects on layer n are drawn.
    [[nodiscard]] std::uint32_t CullingMask() const { return cullingMask_; }
    void SetCullingMask(std::uint32_t mask) { cullingMask_ = mask; }

    /// Null: the screen.
    [[nodiscard]] const std::shared_ptr<RenderTexture>& TargetTexture() const { return target_; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> target) { target_ = std::move(target); }

    /// Size of what the camera draws into, in pixels.
    [[nodiscard]] glm::ivec2 PixelSize() const;
    [[nodiscard]] int PixelWidth() const { return PixelSize().x; }
    [[nodiscard]] int PixelHeight() const { return PixelSize().y; }
    [[nodiscard]] float Aspect() const;

    [[nodiscard]] glm::mat4 ViewMatrix() const;
    [[nodiscard]] glm::mat4 ProjectionMatrix() const;

    /// The ray from the near plane through a screen point (x, y; z is ignored).
    [[nodiscard]] Ray ScreenPointToRay(const glm::vec3& screenPoint) const;
    /// Pixels (x, y) and distance in front of the camera (z; negative behind it).
    [[nodiscard]] glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;

    /// Projection times view, as the camera stands now.
    [[nodiscard]] const glm::mat4& ViewProjection() const;
    /// The planes of what the camera sees now.
    [[nodiscard]] const Frustum& ViewFrustum() const;
    /// Whether the camera would draw the renderer: its layer is in the culling mask, it has a mesh,
    /// and its world box meets the frustum. Active or enabled state of either is not asked.
    [[nodiscard]] bool Sees(const Renderer& renderer) const;
    [[nodiscard]] bool Sees(const Renderer& renderer, const Frustum& frustum) const;

    /// Draws now, enabled or not (nothing without a graphics device).
    void Render();

    /// The first enabled, active camera tagged "MainCamera", or null.
    static Camera* Main(const World& world);

    /// Whether the sun casts shadows in what this camera draws (off by default: thumbnails and
    /// interface cameras have no use for them); the render system's shadow settings may still say no.
    [[nodiscard]] bool Shadows() const { return shadows_; }
    void SetShadows(bool shadows) { shadows_ = shadows; }

    /// Drawn by the interface among its screen overlays, after those whose sorting order is not
    /// above InterfaceSortingOrder and before the others, instead of with the other cameras: a
    /// model that stands in front of a screen's backdrop and under its buttons.
    [[nodiscard]] bool DrawnWithInterface() const { return drawnWithInterface_; }
    void SetDrawnWithInterface(bool on) { drawnWithInterface_ = on; }
    [[nodiscard]] int InterfaceSortingOrder() const { return interfaceSortingOrder_; }
    void SetInterfaceSortingOrder(int order) { interfaceSortingOrder_ = order; }

    /// Data form of the clear flags: "Skybox", "SolidColor", "Depth", "Nothing"; an unknown
    /// name logs an error and keeps the current flags.
    [[nodiscard]] std::string ClearFlagsName() const;
    void SetClearFlagsName(const std::string& name);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderSystem;
    // What the view depends on, to tell when the kept view is stale.
    struct ViewKey {
        std::uint64_t pose = ~std::uint64_t{0};  // the transform's WorldVersion
        glm::ivec2 pixels{0};
        float fieldOfView = 0.0f, orthographicSize = 0.0f, nearPlane = 0.0f, farPlane = 0.0f;
        bool orthographic = false;
        bool operator==(const ViewKey&) const = default;
    };
    [[nodiscard]] ViewKey CurrentViewKey() const;
    void UpdateView() const;

    bool orthographic_ = false;
    float fieldOfView_ = 60.0f;
    float orthographicSize_ = 5.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    glm::vec2 sensorSize_{36.0f, 24.0f};
    CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
    glm::vec4 background_{0.19f, 0.30f, 0.47f, 0.0f};
    float depth_ = 0.0f;
    std::uint32_t cullingMask_ = 0xFFFFFFFFu;
    bool shadows_ = false;
    bool drawnWithInterface_ = false;
    int interfaceSortingOrder_ = 0;
    std::shared_ptr<RenderTexture> target_;
    RenderSystem* system_ = nullptr;
    int systemIndex_ = -1;
    // The render system's renderer indices in the order this camera drew them last, so the next
    // frame's items come nearly sorted; valid while the system's renderer list is unchanged.
    std::vector<std::uint32_t> drawOrder_;
    std::uint64_t drawOrderVersion_ = 0;
    // The view worked out last, kept while nothing it depends on changed: every query of a frame
    // (what each enemy's renderers can be seen by) shares one.
    mutable ViewKey viewKey_;
    mutable glm::mat4 viewProjection_{1.0f};
    mutable Frustum frustum_{glm::mat4(1.0f)};
};

}  // namespace engine
