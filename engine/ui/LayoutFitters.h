#pragma once
// Sizes its own element to the element's minimum or preferred layout size, per axis (a list
// that grows with its children, a label that fits its text).

#include "engine/scene/Component.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

enum class FitMode { Unconstrained, MinSize, PreferredSize };

class ContentSizeFitter final : public Component, public ILayoutController {
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayout(int axis) override;
    [[nodiscard]] bool ControlsSelf() const override { return true; }
};

/// Keeps its element at a width-to-height ratio; EnvelopeParent covers the parent entirely.
enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };

class AspectRatioFitter final : public Component, public ILayoutController {
public:
    AspectMode aspectMode = AspectMode::None;
    float aspectRatio = 1.0f;

    void SetLayout(int axis) override;
    [[nodiscard]] bool ControlsSelf() const override { return true; }
};

}  // namespace engine
