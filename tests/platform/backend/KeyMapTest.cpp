/*
 * Checks that EngineKeyCode translates SDL key codes into the numeric values of KeyCode. One test
 * walks a table of pairs across the editing, letter, digit, arrow, modifier, function and keypad
 * groups; the other expects 0 for keys without a counterpart.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/backend/KeyMap.h"
#include "platform/input/KeyCode.h"

using namespace platform;

namespace {

TEST(KeyMapTest, SdlKeysMapToTheEngineCodesGameCodeReads) {
    // SDL sets bit 30 in the codes of keys that have no character, such as arrows and modifiers,
    // so those values are far too large to index an array directly.
    const std::pair<int, KeyCode> table[] = {
        {SDLK_BACKSPACE, KeyCode::Backspace}, {SDLK_TAB, KeyCode::Tab},
        {SDLK_RETURN, KeyCode::Return},       {SDLK_ESCAPE, KeyCode::Escape},
        {SDLK_SPACE, KeyCode::Space},         {SDLK_0, KeyCode::Alpha0},
        {SDLK_9, KeyCode::Alpha9},            {SDLK_a, KeyCode::A},
        {SDLK_w, KeyCode::W},                 {SDLK_z, KeyCode::Z},
        {SDLK_DELETE, KeyCode::Delete},       {SDLK_UP, KeyCode::UpArrow},
        {SDLK_DOWN, KeyCode::DownArrow},      {SDLK_RIGHT, KeyCode::RightArrow},
        {SDLK_LEFT, KeyCode::LeftArrow},      {SDLK_RSHIFT, KeyCode::RightShift},
        {SDLK_LSHIFT, KeyCode::LeftShift},    {SDLK_RCTRL, KeyCode::RightControl},
        {SDLK_LCTRL, KeyCode::LeftControl},   {SDLK_RALT, KeyCode::RightAlt},
        {SDLK_LALT, KeyCode::LeftAlt},        {SDLK_F1, KeyCode::F1},
        {SDLK_F12, KeyCode::F12},             {SDLK_KP_0, KeyCode::Keypad0},
        {SDLK_KP_1, KeyCode::Keypad1},        {SDLK_KP_9, KeyCode::Keypad9},
        {SDLK_KP_ENTER, KeyCode::KeypadEnter},
    };
    for (auto [sdl, engine] : table) EXPECT_EQ(EngineKeyCode(sdl), ToInt(engine)) << SDL_GetKeyName(sdl);
}

TEST(KeyMapTest, KeysWithoutAnEngineCodeMapToNone) {
    // SDLK_UNKNOWN is itself 0, but the other codes are not, so returning the input unchanged
    // would fail here.
    for (int sdl : {static_cast<int>(SDLK_UNKNOWN), static_cast<int>(SDLK_MUTE), static_cast<int>(SDLK_AC_BACK),
                    static_cast<int>(SDLK_F24)}) {
        EXPECT_EQ(EngineKeyCode(sdl), 0) << sdl;
    }
}

}  // namespace
