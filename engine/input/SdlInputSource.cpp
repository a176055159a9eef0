/*
 * Drains SDL's event queue into Input once per pump. Feed sorts each event by type, drops key
 * repeats and mouse events synthesised from touches, and converts the rest to the engine's key
 * codes, button numbers and screen positions. Mouse and finger positions arrive in different
 * units, so each has its own conversion, both ending in drawable pixels with y pointing up.
 */
#include "engine/input/SdlInputSource.h"

#include "engine/input/Input.h"

#include <SDL.h>

namespace engine {
namespace {

// SDL numbers the middle button 2 and the right one 3; here right is 1 and middle is 2. Other
// buttons give -1.
int MouseButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

}  // namespace

void SdlInputSource::SetTextInput(bool on) {
    if (on) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

void SdlInputSource::Pump(Input& input) {
    // Asked again at every pump, before the events, so a touch device that appears while running
    // is noticed.
    input.SetTouchScreen(SDL_GetNumTouchDevices() > 0);
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) Feed(input, event);
}

void SdlInputSource::Feed(Input& input, const SDL_Event& event) const {
    switch (event.type) {
        case SDL_QUIT:
            input.FeedQuit();
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // While a key is held the system keeps sending key-down events; only the first is a
            // real change of state.
            if (event.key.repeat == 0)
                input.FeedKey(KeyCodeFromSdl(event.key.keysym.sym), event.type == SDL_KEYDOWN);
            break;
        case SDL_TEXTINPUT:
            input.FeedText(event.text.text);
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID)
                input.FeedMouseMove(ScreenFromWindow(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID)
                break;
            // The position goes first, so the button change is read where the click happened even
            // if no motion event came before it.
            input.FeedMouseMove(ScreenFromWindow(event.button.x, event.button.y));
            input.FeedMouseButton(MouseButtonIndex(event.button.button), event.type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID)
                break;
            // SDL reports a flipped wheel with its signs reversed; multiplying by -1 restores the
            // usual direction.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            input.FeedScroll(glm::vec2(event.wheel.preciseX, event.wheel.preciseY) * flip);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const TouchEvent kind = event.type == SDL_FINGERDOWN ? TouchEvent::Down
                                    : event.type == SDL_FINGERUP ? TouchEvent::Up
                                                                 : TouchEvent::Move;
            input.FeedTouch(static_cast<std::int64_t>(event.tfinger.fingerId), kind,
                            ScreenFromNormalised(event.tfinger.x, event.tfinger.y));
            break;
        }
        default:
            break;
    }
}

// Without a window all sizes stay 1, so the scale is 1 and y simply becomes -y.
glm::vec2 SdlInputSource::ScreenFromWindow(int x, int y) const {
    int w = 1, h = 1, dw = 1, dh = 1;
    if (window_ != nullptr) {
        SDL_GetWindowSize(window_, &w, &h);
        SDL_GL_GetDrawableSize(window_, &dw, &dh);
        // When no drawable size is available the window's own size stands in, giving a scale of 1.
        if (dw <= 0 || dh <= 0)
            dw = w, dh = h;
    }
    // Window points run top-down; the screen runs bottom-up in drawable pixels (high-DPI aware).
    const glm::vec2 scale(static_cast<float>(dw) / static_cast<float>(w),
                          static_cast<float>(dh) / static_cast<float>(h));
    // In a window 600 points high with 1200 drawable pixels, y = 599 (the bottom row) gives 0 and
    // y = 0 gives 599 * 2 = 1198.
    return glm::vec2(static_cast<float>(x), static_cast<float>(h - 1 - y)) * scale;
}

glm::vec2 SdlInputSource::ScreenFromNormalised(float x, float y) const {
    int dw = 1, dh = 1;
    if (window_ != nullptr) {
        SDL_GL_GetDrawableSize(window_, &dw, &dh);
        if (dw <= 0 || dh <= 0)
            SDL_GetWindowSize(window_, &dw, &dh);
    }
    // Finger positions are fractions of the window measured from the top, so y = 0.25 at 1200
    // pixels high gives 0.75 * 1200 = 900.
    return {x * static_cast<float>(dw), (1.0f - y) * static_cast<float>(dh)};
}

}  // namespace engine
