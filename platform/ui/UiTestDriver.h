#pragma once
#include "platform/math/Vector2.h"

namespace platform {

class Component;
class InputDriver;
class SceneObject;
class World;

// Drives the pointer for tests: each action sets the input and runs one frame (unless
// `stepEachAction` is off), so its events have been dispatched when it returns.
class UiTestDriver {
public:
    explicit UiTestDriver(World& world, float frameSeconds = 1.0f / 60.0f);

    bool stepEachAction = true;
    float frameSeconds;

    UiTestDriver& MoveTo(const Vector2& screenPoint);
    UiTestDriver& MoveTo(const SceneObject& element);
    UiTestDriver& Press(int button = 0);
    UiTestDriver& Release(int button = 0);
    // Move onto the element, press, release.
    UiTestDriver& Click(const SceneObject& element, int button = 0);
    // Puts a finger down, or moves it when it is down.
    UiTestDriver& Touch(int fingerId, const Vector2& screenPoint);
    UiTestDriver& Touch(int fingerId, const SceneObject& element);
    UiTestDriver& Lift(int fingerId);
    UiTestDriver& Step(int frames = 1);

    // The screen pixel under the centre of an element's rectangle, seen through its
    // canvas's camera (after laying the canvases out).
    Vector2 ScreenCenterOf(const SceneObject& element) const;
    Vector2 ScreenCenterOf(const Component& element) const;

private:
    UiTestDriver& Done();

    World* world_;
    InputDriver* input_;
};

}  // namespace platform
