#pragma once
#include <string_view>
#include <vector>

#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace platform {

class InputSystem;

// Game code's view of the current world's input for this frame (sampled at the frame's
// start; see InputSystem). "Down" and "Up" hold only in the frame of the change.
class Input {
public:
    static bool GetKey(int code);
    static bool GetKeyDown(int code);
    static bool GetKeyUp(int code);
    static bool GetKey(KeyCode key) { return GetKey(ToInt(key)); }
    static bool GetKeyDown(KeyCode key) { return GetKeyDown(ToInt(key)); }
    static bool GetKeyUp(KeyCode key) { return GetKeyUp(ToInt(key)); }
    // By engine key name ("space", "a", "1"); false for an unknown name.
    static bool GetKey(std::string_view name);
    static bool GetKeyDown(std::string_view name);
    static bool GetKeyUp(std::string_view name);
    static bool GetKey(const char* name) { return GetKey(std::string_view(name)); }
    static bool GetKeyDown(const char* name) { return GetKeyDown(std::string_view(name)); }
    static bool GetKeyUp(const char* name) { return GetKeyUp(std::string_view(name)); }
    static bool anyKey();
    static bool anyKeyDown();

    // Pixels from the bottom-left; z is 0.
    static Vector3 mousePosition();
    static bool GetMouseButton(int button);  // 0 left, 1 right, 2 middle
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mouseScrollDelta();

    // "Mouse X", "Mouse Y" (pointer motion) and "Mouse ScrollWheel"; 0 for any other
    // name, with a warning the first time.
    static float GetAxis(std::string_view axis);
    static float GetAxisRaw(std::string_view axis) { return GetAxis(axis); }

    static int touchCount();
    // The touch at an index below touchCount(); a default touch otherwise.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    static bool touchSupported() { return true; }
    static bool mousePresent() { return true; }

private:
    static InputSystem& System();
};

}  // namespace platform
