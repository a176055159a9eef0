#pragma once
// Drift of a floating number: a target point that moves at `PositionDirection` units a second,
// that velocity changing by `PositionMult` a second, and the object closing half the way to the
// target every frame. Each time the object is switched on (a pooled number used again) the drift
// starts afresh from the velocity it was made with.

#include "engine/scene/Component.h"

#include <glm/vec3.hpp>

namespace tarnwell::feedback {

class Floating final : public engine::Component {
public:
    /// Change of the drift velocity per second.
    glm::vec3 PositionMult{0.0f};
    /// Drift velocity, units per second.
    glm::vec3 PositionDirection{0.0f};

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    glm::vec3 positionTemp_{0.0f};
    glm::vec3 madeDirection_{0.0f};
};

}  // namespace tarnwell::feedback
