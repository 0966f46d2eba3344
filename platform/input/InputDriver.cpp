/*
 * Collects device state in next_ until the input system takes it with TakeFrame at the start of a
 * frame. Setters may be called in any order between two frames, and the last word on a key or
 * button counts. Taps and clicks are ordinary holds that are also noted in a set, which TakeFrame
 * uses to let them go after one frame.
 */
#include "platform/input/InputDriver.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/input/InputSystem.h"

namespace platform {

namespace {

bool ValidButton(int button) { return button >= 0 && button < 3; }

}  // namespace

InputDriver& InputDriver::Of(World& world) { return world.GetSystem<InputSystem>().driver(); }

void InputDriver::HoldKey(int code) {
    // Forgetting an earlier tap keeps TakeFrame from releasing the key that is now meant to stay
    // down.
    tappedKeys_.erase(code);
    next_.keys.insert(code);
}

void InputDriver::ReleaseKey(int code) {
    tappedKeys_.erase(code);
    next_.keys.erase(code);
}

// Tapping a key that is already held also ends the hold after the next frame.
void InputDriver::TapKey(int code) {
    next_.keys.insert(code);
    tappedKeys_.insert(code);
}

void InputDriver::ReleaseAllKeys() {
    next_.keys.clear();
    tappedKeys_.clear();
}

void InputDriver::SetMousePosition(const Vector2& pixels) { next_.mousePosition = pixels; }

void InputDriver::MoveMouseBy(const Vector2& pixels) { next_.mousePosition += pixels; }

void InputDriver::HoldMouseButton(int button) {
    if (!ValidButton(button)) return;
    clickedButtons_.erase(button);
    next_.mouseButtons[button] = true;
}

void InputDriver::ReleaseMouseButton(int button) {
    if (!ValidButton(button)) return;
    clickedButtons_.erase(button);
    next_.mouseButtons[button] = false;
}

void InputDriver::ClickMouseButton(int button) {
    if (!ValidButton(button)) return;
    next_.mouseButtons[button] = true;
    clickedButtons_.insert(button);
}

// Several scrolls before one frame add up, while SetMouseMotion keeps only the last value.
void InputDriver::Scroll(const Vector2& delta) { next_.scrollDelta += delta; }

void InputDriver::SetMouseMotion(const Vector2& pixels) { next_.mouseMotion = pixels; }

// A finger that is already down is moved, so an id appears at most once in the list through this
// call.
void InputDriver::BeginTouch(int fingerId, const Vector2& position) {
    for (auto& f : next_.fingers) {
        if (f.fingerId == fingerId) {
            f.position = position;
            return;
        }
    }
    next_.fingers.push_back({fingerId, position});
}

void InputDriver::MoveTouch(int fingerId, const Vector2& position) {
    for (auto& f : next_.fingers) {
        if (f.fingerId == fingerId) f.position = position;
    }
}

void InputDriver::EndTouch(int fingerId) {
    std::erase_if(next_.fingers, [fingerId](const InputFrame::Finger& f) { return f.fingerId == fingerId; });
}

void InputDriver::EndAllTouches() { next_.fingers.clear(); }

InputFrame InputDriver::TakeFrame() {
    // Copied before the clearing below, so the frame still holds what was tapped: after TapKey(5)
    // this frame contains 5 and the next does not.
    InputFrame frame = next_;
    next_.scrollDelta = Vector2::zero;
    next_.mouseMotion.reset();
    for (int code : tappedKeys_) next_.keys.erase(code);
    for (int button : clickedButtons_) next_.mouseButtons[button] = false;
    tappedKeys_.clear();
    clickedButtons_.clear();
    return frame;
}

}  // namespace platform
