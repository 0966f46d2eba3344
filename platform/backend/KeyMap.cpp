/*
 * Translates SDL key codes to the engine's numbering, by plain arithmetic where both sides run in
 * sequence and by a switch for the rest.
 */
#include "platform/backend/KeyMap.h"

#include <SDL_keycode.h>

#include "platform/input/KeyCode.h"

namespace platform {

int EngineKeyCode(int sdl) {
    if (sdl >= SDLK_a && sdl <= SDLK_z) return sdl;
    // SDL sets a high bit in the codes of keys that have no character, so arrows and function keys
    // cannot fall in this range.
    if (sdl > 0 && sdl < 128) return sdl;  // Backspace, Tab, Return, Escape, Space, digits, punctuation, Delete
    // Relies on both sides numbering F1 to F12 consecutively: F3 is F1 + 2.
    if (sdl >= SDLK_F1 && sdl <= SDLK_F12) return ToInt(KeyCode::F1) + (sdl - SDLK_F1);
    // Keypad 0 is left out because SDL numbers it after keypad 9; it has its own case below.
    if (sdl >= SDLK_KP_1 && sdl <= SDLK_KP_9) return ToInt(KeyCode::Keypad1) + (sdl - SDLK_KP_1);
    switch (sdl) {
        case SDLK_KP_0: return ToInt(KeyCode::Keypad0);
        // Cases with a bare number return the engine code directly, without going through a
        // KeyCode name.
        case SDLK_KP_PERIOD: return 266;
        case SDLK_KP_DIVIDE: return 267;
        case SDLK_KP_MULTIPLY: return 268;
        case SDLK_KP_MINUS: return 269;
        case SDLK_KP_PLUS: return 270;
        case SDLK_KP_ENTER: return ToInt(KeyCode::KeypadEnter);
        case SDLK_KP_EQUALS: return 272;
        case SDLK_UP: return ToInt(KeyCode::UpArrow);
        case SDLK_DOWN: return ToInt(KeyCode::DownArrow);
        case SDLK_RIGHT: return ToInt(KeyCode::RightArrow);
        case SDLK_LEFT: return ToInt(KeyCode::LeftArrow);
        case SDLK_INSERT: return 277;
        case SDLK_HOME: return 278;
        case SDLK_END: return 279;
        case SDLK_PAGEUP: return 280;
        case SDLK_PAGEDOWN: return 281;
        case SDLK_NUMLOCKCLEAR: return 300;
        case SDLK_CAPSLOCK: return 301;
        case SDLK_SCROLLLOCK: return 302;
        case SDLK_RSHIFT: return ToInt(KeyCode::RightShift);
        case SDLK_LSHIFT: return ToInt(KeyCode::LeftShift);
        case SDLK_RCTRL: return ToInt(KeyCode::RightControl);
        case SDLK_LCTRL: return ToInt(KeyCode::LeftControl);
        case SDLK_RALT: return ToInt(KeyCode::RightAlt);
        case SDLK_LALT: return ToInt(KeyCode::LeftAlt);
        case SDLK_RGUI: return 312;
        case SDLK_LGUI: return 311;
        // Also reached by character keys beyond ASCII, such as an accented letter on a national
        // layout, and by F13 and up.
        default: return 0;
    }
}

}  // namespace platform
