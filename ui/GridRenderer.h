#pragma once
// The contract of a component that would render rows of data as a grid under a parent.
// Nothing implements it yet.

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

#include <any>

namespace tarnwell::ui {

class GridRenderer : public engine::Component {
public:
    virtual void Render(const std::any& rows, engine::Transform& parent) = 0;
};

}  // namespace tarnwell::ui
