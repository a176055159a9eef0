#pragma once
// Input from the platform's event queue: keys, mouse, wheel, real touches, and the request to
// close the window. Mouse events that the platform made up from touches are skipped, so a
// finger is never read twice. Typed text comes from the platform's text entry, which is off
// until Input asks for it (desktops would otherwise deliver it always, phones never).

#include "engine/input/InputSource.h"

#include <glm/glm.hpp>

struct SDL_Window;
union SDL_Event;

namespace engine {

class SdlInputSource final : public InputSource {
public:
    /// `window` gives the screen size that positions are measured in; it must outlive the source.
    explicit SdlInputSource(SDL_Window* window) : window_(window) {}

    void Pump(Input& input) override;
    void SetTextInput(bool on) override;
    /// One event as Pump would feed it (exposed so events can be checked without a queue).
    void Feed(Input& input, const SDL_Event& event) const;

private:
    [[nodiscard]] glm::vec2 ScreenFromWindow(int x, int y) const;
    [[nodiscard]] glm::vec2 ScreenFromNormalised(float x, float y) const;

    SDL_Window* window_;
};

}  // namespace engine
