#pragma once
#include "platform/math/Vector2.h"

namespace platform {

class Component;
class InputDriver;
class SceneObject;
class World;

// Drives the mouse and the fingers from code (scripted input, tests): each action sets the
// input and runs one frame (unless `stepEachAction` is off), so its events have been
// dispatched when it returns.
class PointerDriver {
public:
    explicit PointerDriver(World& world, float frameSeconds = 1.0f / 60.0f);

    bool stepEachAction = true;
    float frameSeconds;

    PointerDriver& MoveTo(const Vector2& screenPoint);
    PointerDriver& MoveTo(const SceneObject& element);
    PointerDriver& Press(int button = 0);
    PointerDriver& Release(int button = 0);
    // Move onto the element, press, release.
    PointerDriver& Click(const SceneObject& element, int button = 0);
    // Puts a finger down, or moves it when it is down.
    PointerDriver& Touch(int fingerId, const Vector2& screenPoint);
    PointerDriver& Touch(int fingerId, const SceneObject& element);
    PointerDriver& Lift(int fingerId);
    PointerDriver& Step(int frames = 1);

    // The screen pixel under the centre of an element's rectangle, seen through its
    // canvas's camera (after laying the canvases out).
    Vector2 ScreenCenterOf(const SceneObject& element) const;
    Vector2 ScreenCenterOf(const Component& element) const;

private:
    PointerDriver& Done();

    World* world_;
    InputDriver* input_;
};

}  // namespace platform
