#pragma once
// Where raw input comes from: the platform's events, or a test's script. Input asks its source
// to pump once per frame, at the start of the frame.

namespace engine {

class Input;

class InputSource {
public:
    virtual ~InputSource() = default;
    /// Feeds everything that happened since the last pump into `input` (its Feed* calls).
    virtual void Pump(Input& input) = 0;
    /// Turns the platform's text entry (and its on-screen keyboard, where there is one) on or
    /// off; sources without one ignore it.
    virtual void SetTextInput(bool /*on*/) {}
};

}  // namespace engine
