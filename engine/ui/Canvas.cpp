/*
 * Converts a canvas's render mode to and from text, enters the canvas in the UiSystem module while
 * it is enabled, and works out a CanvasScaler's scale for a screen size.
 */
#include "engine/ui/Canvas.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"

#include <cmath>

namespace engine {

bool Canvas::IsRootCanvas() const {
    // The walk starts at the parent, so the canvas does not find itself.
    for (const GameObject* o = Owner().Parent(); o != nullptr; o = o->Parent()) {
        if (o->GetComponent<Canvas>() != nullptr)
            return false;
    }
    return true;
}

std::string Canvas::RenderModeName() const {
    switch (renderMode_) {
        case RenderMode::ScreenSpaceOverlay:
            return "ScreenSpaceOverlay";
        case RenderMode::ScreenSpaceCamera:
            return "ScreenSpaceCamera";
        case RenderMode::WorldSpace:
            return "WorldSpace";
    }
    return "ScreenSpaceOverlay";
}

void Canvas::SetRenderModeName(const std::string& name) {
    if (name == "ScreenSpaceOverlay") {
        renderMode_ = RenderMode::ScreenSpaceOverlay;
    } else if (name == "ScreenSpaceCamera") {
        renderMode_ = RenderMode::ScreenSpaceCamera;
    } else if (name == "WorldSpace") {
        renderMode_ = RenderMode::WorldSpace;
    } else {
        // An unknown name leaves the current mode as it was.
        Log::Error("UI: unknown canvas render mode {0}", name);
    }
}

void Canvas::OnEnable() {
    if (UiSystem* ui = GetWorld().FindModule<UiSystem>())
        ui->Add(*this);
}

void Canvas::OnDisable() {
    if (system_ != nullptr)
        system_->Remove(*this);
}

float CanvasScaler::ScaleFor(glm::vec2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize)
        return scaleFactor > 0.0f ? scaleFactor : 1.0f;
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screen.x <= 0.0f ||
        screen.y <= 0.0f)
        return 1.0f;
    // With an 800 by 600 reference, a 1600 by 600 screen and a match of 0.5, the logs are 1 and 0,
    // so the scale is 2 to the power 0.5, about 1.41.
    const float logWidth = std::log2(screen.x / referenceResolution.x);
    const float logHeight = std::log2(screen.y / referenceResolution.y);
    return std::exp2(logWidth + (logHeight - logWidth) * matchWidthOrHeight);
}

}  // namespace engine
