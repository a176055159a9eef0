/*
 * Translates SDL key symbols into the engine's own key codes. Letters, digits and function keys
 * are mapped by arithmetic, since they run consecutively on both sides; the remaining keys go
 * through a switch, and a symbol found in neither becomes None.
 */
#include "engine/input/KeyCode.h"

#include <SDL.h>

namespace engine {
namespace {

// Relies on the enum's order: SDLK_c - SDLK_a is 2, and A plus 2 is C. Reordering or inserting
// inside the letters, digits or F1 to F12 would shift the results.
KeyCode Offset(KeyCode first, int index) {
    return static_cast<KeyCode>(static_cast<int>(first) + index);
}

}  // namespace

KeyCode KeyCodeFromSdl(std::int32_t sym) {
    if (sym >= SDLK_a && sym <= SDLK_z)
        return Offset(KeyCode::A, sym - SDLK_a);
    if (sym >= SDLK_0 && sym <= SDLK_9)
        return Offset(KeyCode::Alpha0, sym - SDLK_0);
    if (sym >= SDLK_F1 && sym <= SDLK_F12)
        return Offset(KeyCode::F1, sym - SDLK_F1);
    switch (sym) {
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
            return KeyCode::Return;
        // The keypad's Enter shares Return's code, so readers of KeyCode cannot tell the two
        // apart.
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        default:
            return KeyCode::None;
    }
}

}  // namespace engine
