#pragma once
// What a scene gives every camera that renders it: the ambient light and the sky-box material.

#include "engine/render/Material.h"

#include <glm/glm.hpp>

#include <optional>

namespace engine {

struct RenderSettings {
    glm::vec4 ambientLight{0.25f, 0.25f, 0.28f, 1.0f};
    /// Drawn behind cameras that clear with the sky box; none: their background colour.
    std::optional<Material> skybox;
};

}  // namespace engine
