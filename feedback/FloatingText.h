#pragma once
// The component of a floating number: it tints its text mesh every frame (the colour's alpha
// comes from `alpha`, faded out over the last second when `FadeEnd` is set), turns to face away
// from the main camera, so that the camera reads it, and destroys its object `LifeTime` seconds
// after its first frame. An object of the pool is not destroyed: its maker hands it back for its
// life time, and each use starts its life, and its alpha, afresh.

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <glm/vec4.hpp>

#include <string>

namespace engine {
class TextMesh;
}

namespace tarnwell::feedback {

class FloatingText final : public engine::Component {
public:
    /// Seconds from the first frame until the object is destroyed.
    float LifeTime = 1.0f;
    /// Fades the text out during its last second.
    bool FadeEnd = false;
    /// The text's colour; its alpha is not used.
    glm::vec4 TextColor{1.0f};
    /// The alpha drawn with, every frame.
    float alpha = 1.0f;

    /// Sets the text of the text mesh; nothing without one.
    void SetText(const std::string& text);
    /// The text mesh of its own object, taken when the component came to be; null without one.
    [[nodiscard]] engine::TextMesh* TextMesh() const { return textMesh_.Get(); }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    engine::Handle<engine::TextMesh> textMesh_;
    double timeTemp_ = 0.0;
};

}  // namespace tarnwell::feedback
