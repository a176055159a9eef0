#pragma once
// The root of an interface tree. Screen-space canvases cover their target (the screen, or
// the render camera's target) in layout units; world-space canvases are flat objects of the
// scene seen by their camera. Canvases are drawn after the 3D cameras and hit by pointers
// top first: overlays in front of everything, by sort order; then camera and world canvases,
// by their camera's depth, then sort order. A disabled canvas neither draws nor takes pointers.
//
// A canvas under another canvas is no root: it is laid out and drawn as part of the outer one.

#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <glm/glm.hpp>

#include <string>

namespace engine {

class UiSystem;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas final : public Component {
public:
    [[nodiscard]] RenderMode GetRenderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode mode) { renderMode_ = mode; }
    [[nodiscard]] int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    /// The camera of camera and world canvases; a camera canvas without one acts as an overlay,
    /// a world canvas without one uses the main camera.
    [[nodiscard]] Camera* WorldCamera() const { return camera_.Get(); }
    void SetWorldCamera(Camera* camera) { camera_ = camera; }
    /// Distance from the camera at which a camera canvas stands (kept for framing code).
    [[nodiscard]] float PlaneDistance() const { return planeDistance_; }
    void SetPlaneDistance(float distance) { planeDistance_ = distance; }

    /// Screen pixels per layout unit (screen-space), as the scaler last set it.
    [[nodiscard]] float ScaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float factor) { scaleFactor_ = factor > 0.0f ? factor : 1.0f; }
    /// True for a canvas with no canvas above it.
    [[nodiscard]] bool IsRootCanvas() const;
    /// Whether it covers the screen (overlay, or a camera canvas without a camera).
    [[nodiscard]] bool IsOverlay() const {
        return renderMode_ == RenderMode::ScreenSpaceOverlay ||
               (renderMode_ == RenderMode::ScreenSpaceCamera && camera_.Get() == nullptr);
    }

    /// Data forms: "ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace"; unknown: logged.
    [[nodiscard]] std::string RenderModeName() const;
    void SetRenderModeName(const std::string& name);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UiSystem;
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    int sortingOrder_ = 0;
    Handle<Camera> camera_;
    float planeDistance_ = 100.0f;
    float scaleFactor_ = 1.0f;
    UiSystem* system_ = nullptr;
};

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

/// Chooses its canvas's scale so that a layout made for the reference resolution holds on any
/// screen: the scale blends the width ratio and the height ratio (in log space) by `match`
/// (0 width, 1 height).
class CanvasScaler final : public Component {
public:
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    glm::vec2 referenceResolution{800.0f, 600.0f};
    float matchWidthOrHeight = 0.0f;
    /// The scale of ConstantPixelSize.
    float scaleFactor = 1.0f;

    /// The scale for a target of `screen` pixels.
    [[nodiscard]] float ScaleFor(glm::vec2 screen) const;
};

/// Alpha and interaction switches for its element and everything below it. Groups multiply
/// down the tree unless a group ignores its parents.
class CanvasGroup final : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

/// Clips what its element's children draw, and what pointers hit of them, to its rectangle.
class Mask final : public Component {
public:
    /// Whether the element's own picture is drawn.
    bool showMaskGraphic = true;
};

}  // namespace engine
