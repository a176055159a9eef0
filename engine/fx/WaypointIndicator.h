#pragma once
// An off-screen waypoint marker on a scene object: a picture where the object is on screen, or at
// the screen edge pointing to it when it is off screen, with an optional description and distance
// text, shown while enabled and within its distance range. The picture ("WaypointPicture", which
// tweens may scale and turn) is drawn over the screen by a canvas of its own under the marked
// object; Refresh() places it for the current main camera, every late frame. The description and
// distance texts are options only: nothing draws them yet.

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <memory>
#include <string>

namespace engine {

class WaypointIndicator final : public Component {
public:
    /// Where the picture is drawn on one side of the screen edge.
    struct Face {
        std::shared_ptr<Sprite> sprite;
        glm::vec4 colour{1.0f};
        float size = 1.0f;
        bool hidePicture = false;
        bool hideDescription = false;
        bool hideDistance = false;
    };

    bool standardTracking = true;
    bool boundaryBox = false;
    float minimumDistance = 0.0f;
    float maximumDistance = 500.0f;
    bool enablePicture = true;
    Face onScreen;
    Face offScreen;
    glm::vec2 offScreenTextOffset{0.0f};
    glm::vec4 textColour{1.0f};
    float textSize = 20.0f;
    float textBoxWidth = 100.0f;
    std::string description;
    /// The marker does not follow the scale of the object it marks.
    bool suppressScaleChanges = false;

    /// Shows the marker (it shows while enabled and the object is within range).
    void EnableMarker() { markerEnabled_ = true; }
    void DisableMarker() { markerEnabled_ = false; }
    [[nodiscard]] bool MarkerEnabled() const { return markerEnabled_; }

    /// The picture's object, made the first time; none while the picture is switched off.
    [[nodiscard]] GameObject* Picture();
    /// Places the picture for the main camera: at the object on screen, on the edge off screen.
    void Refresh();
    void LateUpdate() override { Refresh(); }

    /// Whether the object was off screen at the last refresh.
    [[nodiscard]] bool OffScreen() const { return offScreenNow_; }
    /// The picture's place at the last refresh, in viewport units (0..1); none when hidden.
    [[nodiscard]] const glm::vec2& ViewportPosition() const { return viewport_; }
    [[nodiscard]] bool Visible() const { return visible_; }

private:
    /// Where the picture goes, and whether it shows.
    void Locate();
    void Draw();

    Handle<GameObject> picture_;
    bool markerEnabled_ = false;
    bool offScreenNow_ = false;
    bool visible_ = false;
    glm::vec2 viewport_{0.0f};
};

}  // namespace engine
