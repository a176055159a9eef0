#pragma once
// Keeps its object turned like the main camera (the object tagged "MainCamera"), every frame.

#include "engine/scene/Component.h"

namespace tarnwell::core {

class RotateTowardsCamera final : public engine::Component {
public:
    void Update() override;
};

}  // namespace tarnwell::core
