#pragma once
// Keeps its object across scene loads: lasting music. Its wake step also destroys its object
// when more than one active object bears the tag "ThemeTune", so a menu scene that brings its
// own theme object does not play the tune twice.

#include "engine/scene/Component.h"

#include <string_view>

namespace tarnwell::feedback {

class DontDestroy final : public engine::Component {
public:
    static constexpr std::string_view kThemeTuneTag = "ThemeTune";

    void Awake() override;
    /// True when the wake step found another theme and destroyed the object.
    [[nodiscard]] bool DestroyedItsObject() const { return destroyedItsObject_; }

private:
    bool destroyedItsObject_ = false;
};

}  // namespace tarnwell::feedback
