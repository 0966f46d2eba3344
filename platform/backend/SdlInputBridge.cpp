/*
 * Translates SDL events into driver calls and makes sure input shorter than a frame is not lost.
 * Handle takes events as they arrive and notes which keys, buttons and fingers went down since the
 * last sample. A release of one of those goes out as a tap or click, or for a finger is put off,
 * instead of ending the press at once. FrameSampled must follow each sampling of the driver: it
 * ends the delayed touches and starts a new frame's bookkeeping.
 */
#include "platform/backend/SdlInputBridge.h"

#include <SDL.h>

#include <algorithm>

#include "platform/backend/KeyMap.h"
#include "platform/input/InputDriver.h"

namespace platform {

namespace {

int EngineButton(Uint8 sdl) {
    switch (sdl) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        // Further buttons have no engine number; the callers drop negative results.
        default: return -1;
    }
}

}  // namespace

Vector2 SdlInputBridge::MousePixels(int x, int y, const Size& s) const {
    // Window and drawable sizes differ on high-density displays. In an 800x600 window with a
    // 1600x1200 drawable, (100, 50) becomes (200, 1100), since SDL counts y from the top. The
    // guard avoids dividing by a zero size.
    const float sx = static_cast<float>(s.drawableWidth) / static_cast<float>(s.windowWidth > 0 ? s.windowWidth : 1);
    const float sy = static_cast<float>(s.drawableHeight) / static_cast<float>(s.windowHeight > 0 ? s.windowHeight : 1);
    return {static_cast<float>(x) * sx, static_cast<float>(s.drawableHeight) - static_cast<float>(y) * sy};
}

int SdlInputBridge::FingerId(std::int64_t sdlFinger) {
    auto it = fingers_.find(sdlFinger);
    if (it != fingers_.end()) return it->second;
    // The smallest id that no finger holds (nor one lifted but still to be reported).
    auto taken = [this](int id) {
        for (const auto& [key, used] : fingers_) {
            if (used == id) return true;
        }
        return std::find(endAfterSample_.begin(), endAfterSample_.end(), id) != endAfterSample_.end();
    };
    // Ids stay small and are reused: with 0 and 2 held, the next finger gets 1. A tapped id stays
    // reserved until FrameSampled, or a new finger would merge with the touch still waiting to
    // end.
    int id = 0;
    while (taken(id)) ++id;
    fingers_.emplace(sdlFinger, id);
    return id;
}

void SdlInputBridge::Handle(const SDL_Event& e, const Size& size) {
    switch (e.type) {
        case SDL_KEYDOWN: {
            // An auto-repeat is not a new press. Marking it fresh would turn the release of a
            // long-held key into a tap.
            if (e.key.repeat) break;
            int code = EngineKeyCode(e.key.keysym.sym);
            if (!code) break;
            driver_.HoldKey(code);
            freshKeys_.insert(code);
            break;
        }
        case SDL_KEYUP: {
            int code = EngineKeyCode(e.key.keysym.sym);
            if (!code) break;
            // The key went down since the last sample, so a plain release could hide the press
            // from the game.
            if (freshKeys_.count(code)) {
                driver_.TapKey(code);
            } else {
                driver_.ReleaseKey(code);
            }
            break;
        }
        case SDL_MOUSEMOTION:
            // SDL also makes mouse events out of touches; those are skipped because the finger
            // events already report them.
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            // Once relative motion is seen, the flag holds until the next sample, so the rest of
            // the frame's motion keeps adding up even if the mode is switched off midway.
            if (relativeMotion_ || SDL_GetRelativeMouseMode()) {
                relativeMotion_ = true;
                // The driver is handed the total since the last sample, not the single step. The y
                // step is negated so that up is positive.
                motion_ += Vector2(static_cast<float>(e.motion.xrel), -static_cast<float>(e.motion.yrel));
                driver_.SetMouseMotion(motion_);
            } else {
                driver_.SetMousePosition(MousePixels(e.motion.x, e.motion.y, size));
            }
            break;
        case SDL_MOUSEBUTTONDOWN: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            int button = EngineButton(e.button.button);
            if (button < 0) break;
            if (!SDL_GetRelativeMouseMode()) driver_.SetMousePosition(MousePixels(e.button.x, e.button.y, size));
            driver_.HoldMouseButton(button);
            freshButtons_.insert(button);
            break;
        }
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            int button = EngineButton(e.button.button);
            if (button < 0) break;
            if (freshButtons_.count(button)) {
                driver_.ClickMouseButton(button);
            } else {
                driver_.ReleaseMouseButton(button);
            }
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            // SDL reports reversed values when the system flips the scroll direction; this turns
            // them back.
            float k = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            driver_.Scroll({static_cast<float>(e.wheel.x) * k, static_cast<float>(e.wheel.y) * k});
            break;
        }
        case SDL_FINGERDOWN: {
            int id = FingerId(e.tfinger.fingerId);
            // Finger coordinates run 0 to 1 from the top left, so y 0.25 on a 1200 pixel drawable
            // becomes 900 from the bottom.
            driver_.BeginTouch(id, {e.tfinger.x * static_cast<float>(size.drawableWidth),
                                    (1.0f - e.tfinger.y) * static_cast<float>(size.drawableHeight)});
            freshFingers_.insert(id);
            break;
        }
        case SDL_FINGERMOTION: {
            auto it = fingers_.find(e.tfinger.fingerId);
            if (it == fingers_.end()) break;
            driver_.MoveTouch(it->second, {e.tfinger.x * static_cast<float>(size.drawableWidth),
                                           (1.0f - e.tfinger.y) * static_cast<float>(size.drawableHeight)});
            break;
        }
        case SDL_FINGERUP: {
            auto it = fingers_.find(e.tfinger.fingerId);
            if (it == fingers_.end()) break;
            int id = it->second;
            fingers_.erase(it);
            // A tap shorter than a frame still touches for one frame.
            if (freshFingers_.count(id)) {
                endAfterSample_.push_back(id);
            } else {
                driver_.EndTouch(id);
            }
            break;
        }
        case SDL_WINDOWEVENT:
            // Keys released while another window had the focus never arrive.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                driver_.ReleaseAllKeys();
                // These are the three numbers EngineButton can return.
                for (int b = 0; b < 3; ++b) driver_.ReleaseMouseButton(b);
            }
            break;
        default: break;
    }
}

void SdlInputBridge::FrameSampled() {
    // The sample has now seen these touches, so they can end, which also frees their ids for new
    // fingers.
    for (int id : endAfterSample_) driver_.EndTouch(id);
    endAfterSample_.clear();
    freshKeys_.clear();
    freshButtons_.clear();
    freshFingers_.clear();
    motion_ = Vector2::zero;
    relativeMotion_ = SDL_GetRelativeMouseMode() == SDL_TRUE;
}

}  // namespace platform
