#pragma once
#include <set>

#include "platform/input/InputFrame.h"
#include "platform/input/KeyCode.h"

namespace platform {

class World;

// Sets the devices' state for the next frames: whatever is set now is what the next frame
// samples (a test driver, and the entry point of a window back-end). Held keys, buttons,
// fingers and the pointer stay as set; scroll and explicit motion last one frame; taps
// and clicks are held for exactly one frame.
class InputDriver {
public:
    // The driver of the world's input system (created on first use).
    static InputDriver& Of(World& world);

    void HoldKey(KeyCode key) { HoldKey(ToInt(key)); }
    void HoldKey(int code);
    void ReleaseKey(KeyCode key) { ReleaseKey(ToInt(key)); }
    void ReleaseKey(int code);
    void TapKey(KeyCode key) { TapKey(ToInt(key)); }
    void TapKey(int code);           // down in the next frame, up in the one after
    void ReleaseAllKeys();

    void SetMousePosition(const Vector2& pixels);
    void MoveMouseBy(const Vector2& pixels);
    void HoldMouseButton(int button);
    void ReleaseMouseButton(int button);
    void ClickMouseButton(int button);  // held for one frame
    void Scroll(const Vector2& delta);
    // Pointer motion that is not a change of position (a locked cursor); one frame.
    void SetMouseMotion(const Vector2& pixels);

    // Fingers by id; a finger touches from the next frame until lifted.
    void BeginTouch(int fingerId, const Vector2& position);
    void MoveTouch(int fingerId, const Vector2& position);
    void EndTouch(int fingerId);
    void EndAllTouches();

    const InputFrame& next() const { return next_; }
    InputFrame& next() { return next_; }

    // The state for the frame being sampled; clears what lasts one frame.
    InputFrame TakeFrame();

private:
    InputFrame next_;
    std::set<int> tappedKeys_;
    std::set<int> clickedButtons_;
};

}  // namespace platform
