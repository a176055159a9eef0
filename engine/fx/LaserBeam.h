#pragma once
// A laser sight: a thin, unlit beam from its object's origin along the object's forward. The beam
// is a child "Beam" made at Awake (kept when the object already has one, as a copy does) and
// stretched to the length whenever it changes.

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <glm/glm.hpp>

namespace engine {

class GameObject;

class LaserBeam final : public Component {
public:
    /// World units from the origin to the beam's end (at the object's scale 1).
    [[nodiscard]] float Length() const { return length_; }
    void SetLength(float length);
    float width = 0.01f;
    glm::vec4 color{1.0f, 0.1f, 0.1f, 1.0f};

    void Awake() override;
    /// The beam's own object; null before Awake.
    [[nodiscard]] GameObject* Beam() const { return beam_.Get(); }

private:
    void Layout();

    float length_ = 1.0f;
    Handle<GameObject> beam_;
};

}  // namespace engine
