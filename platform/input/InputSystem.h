#pragma once
#include <array>
#include <set>
#include <vector>

#include "platform/core/WorldSystem.h"
#include "platform/input/InputDriver.h"
#include "platform/input/Touch.h"

namespace platform {

// Samples the devices once per frame, at its start, and keeps what game code reads
// through Input for the rest of the frame: held keys and buttons, the edges against the
// previous frame, the pointer, scroll, motion and touches. The first finger acts as the
// left mouse button and moves the pointer.
class InputSystem : public WorldSystem {
public:
    explicit InputSystem(World&) {}

    // "Mouse X" / "Mouse Y" are the pointer motion in pixels times this factor.
    float mouseAxisScale = 0.1f;

    InputDriver& driver() { return driver_; }

    void SampleInput(World&) override;
    // Samples a given frame (a back-end or test that bypasses the driver).
    void Sample(const InputFrame& frame);

    bool GetKey(int code) const;
    bool GetKeyDown(int code) const;
    bool GetKeyUp(int code) const;
    bool anyKey() const;
    bool anyKeyDown() const;

    Vector2 pointerPosition() const { return pointer_; }
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    Vector2 scrollDelta() const { return scroll_; }
    Vector2 pointerMotion() const { return motion_; }

    const std::vector<Touch>& touches() const { return touches_; }

private:
    void SampleTouches(const InputFrame& frame);

    InputDriver driver_;
    std::set<int> keys_;
    std::set<int> previousKeys_;
    std::array<bool, 3> buttons_{};
    std::array<bool, 3> previousButtons_{};
    Vector2 pointer_;
    Vector2 lastRawMouse_;
    Vector2 scroll_;
    Vector2 motion_;
    std::vector<Touch> touches_;
};

}  // namespace platform
