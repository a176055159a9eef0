#pragma once
// A component that takes animation events: the clip's events call a method by name on the
// components of the animator's object, and each receiver says whether it has that method.

#include <string_view>

namespace engine {

class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    /// Runs the method named `function`; false when this component has no such method.
    virtual bool OnAnimationEvent(std::string_view function) = 0;
};

}  // namespace engine
