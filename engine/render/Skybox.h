#pragma once
// The sky of its scene: while enabled, cameras of the scene that clear with the sky box draw this
// vertical gradient behind everything; disabled or destroyed, they fall back to their background
// colour. The last one enabled in a scene wins. Without a render system it does nothing.

#include "engine/scene/Component.h"

#include <glm/glm.hpp>

namespace engine {

class Skybox final : public Component {
public:
    glm::vec4 skyColor{0.32f, 0.52f, 0.82f, 1.0f};
    glm::vec4 horizonColor{0.75f, 0.80f, 0.86f, 1.0f};
    glm::vec4 groundColor{0.30f, 0.28f, 0.26f, 1.0f};

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
