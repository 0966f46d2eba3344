/*
 * Turns the raw device state of each frame into held keys, press and release edges, touch phases,
 * and one pointer shared by mouse and touch. Sample keeps the previous keys and buttons beside the
 * new ones, and the queries compare the two. Touches are updated before the pointer, because the
 * first touch moves the pointer and acts as the left button. Results stay the same until the next
 * sample.
 */
#include "platform/input/InputSystem.h"

#include <algorithm>

#include "platform/input/KeyCode.h"

namespace platform {

namespace {

bool Down(TouchPhase phase) { return phase != TouchPhase::Ended && phase != TouchPhase::Canceled; }

// Codes from Mouse0 to Mouse2 become button 0 to 2, so the key queries answer for mouse buttons
// too, including a left button held by touch.
int MouseButtonOfKey(int code) {
    if (code >= ToInt(KeyCode::Mouse0) && code <= ToInt(KeyCode::Mouse2)) return code - ToInt(KeyCode::Mouse0);
    return -1;
}

}  // namespace

void InputSystem::SampleInput(World&) { Sample(driver_.TakeFrame()); }

void InputSystem::Sample(const InputFrame& frame) {
    // Must be saved before the new state overwrites it, or no edge would ever show.
    previousKeys_ = keys_;
    keys_ = frame.keys;
    previousButtons_ = buttons_;
    buttons_ = frame.mouseButtons;
    scroll_ = frame.scrollDelta;

    const Vector2 previousPointer = pointer_;
    // Read before SampleTouches replaces the list.
    const bool wasTouching = !touches_.empty() && Down(touches_.front().phase);
    SampleTouches(frame);

    // The pointer follows the first finger; otherwise the mouse, once the mouse moves, so a
    // lifted finger leaves the pointer where it was.
    bool touchBegan = false;
    if (!touches_.empty()) {
        pointer_ = touches_.front().position;
        // In the frame of the lift the phase is Ended, so the button falls back to the mouse's own
        // state and GetMouseButtonUp reports the release.
        if (Down(touches_.front().phase)) buttons_[0] = true;
        touchBegan = touches_.front().phase == TouchPhase::Began && !wasTouching;
    } else if (frame.mousePosition != lastRawMouse_) {
        pointer_ = frame.mousePosition;
    }
    // Kept apart from pointer_ and updated during touches too, so mouse movement made meanwhile
    // doesn't pull the pointer away after the lift.
    lastRawMouse_ = frame.mousePosition;

    if (frame.mouseMotion) {
        motion_ = *frame.mouseMotion;
    } else {
        // A first finger landing elsewhere makes the pointer jump; that jump is not reported as
        // motion.
        motion_ = touchBegan ? Vector2::zero : pointer_ - previousPointer;
    }
}

// Builds the new list from the old one and the fingers now down. With 1 and 2 down, lifting 1
// while 3 lands gives 2, 3, then 1 as Ended. Lifted fingers come last, so the front touch is a
// held one whenever a finger is down.
void InputSystem::SampleTouches(const InputFrame& frame) {
    std::vector<Touch> next;
    next.reserve(frame.fingers.size() + touches_.size());
    auto previousOf = [this](int id) -> const Touch* {
        for (const Touch& t : touches_) {
            // A touch that has ended doesn't match, so an id used again right after its lift
            // starts a new touch.
            if (t.fingerId == id && Down(t.phase)) return &t;
        }
        return nullptr;
    };
    // Continuing fingers keep their order; new ones follow, then the ones lifted now.
    for (const Touch& old : touches_) {
        // Ended touches are dropped here and in the last loop, so each is listed for one frame
        // only.
        if (!Down(old.phase)) continue;
        auto it = std::find_if(frame.fingers.begin(), frame.fingers.end(),
                               [&](const InputFrame::Finger& f) { return f.fingerId == old.fingerId; });
        if (it == frame.fingers.end()) continue;
        Touch t = old;
        t.deltaPosition = it->position - old.position;
        t.position = it->position;
        t.phase = t.deltaPosition == Vector2::zero ? TouchPhase::Stationary : TouchPhase::Moved;
        next.push_back(t);
    }
    for (const auto& f : frame.fingers) {
        if (previousOf(f.fingerId)) continue;
        Touch t;
        t.fingerId = f.fingerId;
        t.position = f.position;
        t.phase = TouchPhase::Began;
        next.push_back(t);
    }
    for (const Touch& old : touches_) {
        if (!Down(old.phase)) continue;
        bool still = std::any_of(frame.fingers.begin(), frame.fingers.end(),
                                 [&](const InputFrame::Finger& f) { return f.fingerId == old.fingerId; });
        if (still) continue;
        Touch t = old;
        t.deltaPosition = Vector2::zero;
        // The raw frame no longer has this finger, so its last known position is kept.
        t.phase = TouchPhase::Ended;
        next.push_back(t);
    }
    touches_ = std::move(next);
}

bool InputSystem::GetKey(int code) const {
    if (int b = MouseButtonOfKey(code); b >= 0) return GetMouseButton(b);
    return keys_.contains(code);
}

bool InputSystem::GetKeyDown(int code) const {
    if (int b = MouseButtonOfKey(code); b >= 0) return GetMouseButtonDown(b);
    return keys_.contains(code) && !previousKeys_.contains(code);
}

bool InputSystem::GetKeyUp(int code) const {
    if (int b = MouseButtonOfKey(code); b >= 0) return GetMouseButtonUp(b);
    return !keys_.contains(code) && previousKeys_.contains(code);
}

bool InputSystem::anyKey() const {
    // A held touch counts as well, through button 0.
    return !keys_.empty() || std::any_of(buttons_.begin(), buttons_.end(), [](bool b) { return b; });
}

bool InputSystem::anyKeyDown() const {
    for (int code : keys_) {
        if (!previousKeys_.contains(code)) return true;
    }
    for (int b = 0; b < 3; ++b) {
        if (GetMouseButtonDown(b)) return true;
    }
    return false;
}

bool InputSystem::GetMouseButton(int button) const {
    // The range check comes first, so an invalid button gives false instead of reading outside the
    // array.
    return button >= 0 && button < 3 && buttons_[button];
}

bool InputSystem::GetMouseButtonDown(int button) const {
    return button >= 0 && button < 3 && buttons_[button] && !previousButtons_[button];
}

bool InputSystem::GetMouseButtonUp(int button) const {
    return button >= 0 && button < 3 && !buttons_[button] && previousButtons_[button];
}

}  // namespace platform
