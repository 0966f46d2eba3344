#pragma once
#include <string>
#include <string_view>

namespace platform {

// Keys by the platform's key codes; bindings are stored as these numbers (0 is no key).
// Letters use their lower-case character code, digits their character code.
enum class KeyCode : int {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Delete = 127,
    Keypad0 = 256, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    KeypadEnter = 271,
    UpArrow = 273,
    DownArrow = 274,
    RightArrow = 275,
    LeftArrow = 276,
    F1 = 282, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    RightShift = 303,
    LeftShift = 304,
    RightControl = 305,
    LeftControl = 306,
    RightAlt = 307,
    LeftAlt = 308,
    // Mouse buttons 0 to 2 read through the key queries.
    Mouse0 = 323,
    Mouse1 = 324,
    Mouse2 = 325,
};

constexpr int ToInt(KeyCode code) { return static_cast<int>(code); }

// The key of an engine key name: "a", "1", "space", "left shift", "up"..., and the
// enumerator names ("Space", "LeftShift", "Alpha1"). None for an unknown name.
KeyCode KeyCodeFromName(std::string_view name);
// The engine key name of a code ("space", "a", "left shift"); empty for a code without one.
std::string KeyName(KeyCode code);

}  // namespace platform
