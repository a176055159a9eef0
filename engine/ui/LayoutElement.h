#pragma once
// Overrides the layout sizes of its element (values below 0 leave them as the other
// components say), or takes the element out of its parent's group altogether.

#include "engine/scene/Component.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

class LayoutElement final : public Component, public ILayoutSource {
public:
    bool ignoreLayout = false;
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    float flexibleWidth = -1.0f;
    float flexibleHeight = -1.0f;

    void CalculateLayout(int axis, float& min, float& preferred, float& flexible) override {
        min = axis == 0 ? minWidth : minHeight;
        preferred = axis == 0 ? preferredWidth : preferredHeight;
        flexible = axis == 0 ? flexibleWidth : flexibleHeight;
    }
    [[nodiscard]] int LayoutPriority() const override { return 1; }
};

}  // namespace engine
