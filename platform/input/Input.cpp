/*
 * Forwards static input queries to the InputSystem of the current world, so game code needs no
 * reference to either. Key names are first turned into codes, and axis names are mapped to pointer
 * motion or scroll. The only state kept here is the set of axis names already warned about.
 */
#include "platform/input/Input.h"

#include <set>
#include <string>

#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/log/Log.h"

namespace platform {

// Looked up on each call rather than cached, so the answers follow a change of the current world.
InputSystem& Input::System() { return World::Current().GetSystem<InputSystem>(); }

bool Input::GetKey(int code) { return System().GetKey(code); }
bool Input::GetKeyDown(int code) { return System().GetKeyDown(code); }
bool Input::GetKeyUp(int code) { return System().GetKeyUp(code); }

bool Input::GetKey(std::string_view name) {
    KeyCode k = KeyCodeFromName(name);
    // An unknown name stops here and never reaches the system as a key code.
    return k != KeyCode::None && GetKey(k);
}
bool Input::GetKeyDown(std::string_view name) {
    KeyCode k = KeyCodeFromName(name);
    return k != KeyCode::None && GetKeyDown(k);
}
bool Input::GetKeyUp(std::string_view name) {
    KeyCode k = KeyCodeFromName(name);
    return k != KeyCode::None && GetKeyUp(k);
}

bool Input::anyKey() { return System().anyKey(); }
bool Input::anyKeyDown() { return System().anyKeyDown(); }

Vector3 Input::mousePosition() { return Vector3(System().pointerPosition()); }
bool Input::GetMouseButton(int button) { return System().GetMouseButton(button); }
bool Input::GetMouseButtonDown(int button) { return System().GetMouseButtonDown(button); }
bool Input::GetMouseButtonUp(int button) { return System().GetMouseButtonUp(button); }
Vector2 Input::mouseScrollDelta() { return System().scrollDelta(); }

float Input::GetAxis(std::string_view axis) {
    InputSystem& s = System();
    if (axis == "Mouse X") return s.pointerMotion().x * s.mouseAxisScale;
    if (axis == "Mouse Y") return s.pointerMotion().y * s.mouseAxisScale;
    if (axis == "Mouse ScrollWheel") return s.scrollDelta().y * s.mouseAxisScale;
    // Static, so an unknown axis warns once per process, not once per world. std::less<> lets
    // contains() search by string_view without building a string.
    static std::set<std::string, std::less<>> warned;
    if (!warned.contains(axis)) {
        warned.emplace(axis);
        Log::Warning("Input axis " + std::string(axis) + " is not set up");
    }
    return 0;
}

int Input::touchCount() { return static_cast<int>(System().touches().size()); }

Touch Input::GetTouch(int index) {
    const auto& t = System().touches();
    // The size is cast to int so that a negative index is compared as signed.
    if (index < 0 || index >= static_cast<int>(t.size())) return {};
    return t[static_cast<size_t>(index)];
}

const std::vector<Touch>& Input::touches() { return System().touches(); }

}  // namespace platform
