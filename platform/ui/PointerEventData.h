#pragma once
#include <vector>

#include "platform/core/Ref.h"
#include "platform/ui/RaycastResult.h"

namespace platform {

class SceneObject;

// One pointer (a mouse button or a finger) as the event system tracks it, handed to the
// pointer handlers. Handles read empty once their object is destroyed.
class PointerEventData {
public:
    enum class InputButton { Left = 0, Right = 1, Middle = 2 };

    // -1, -2, -3 for the left, right and middle mouse button; a touch's finger id otherwise.
    int pointerId = -1;
    InputButton button = InputButton::Left;
    Vector2 position;       // pixels from the bottom-left
    Vector2 delta;          // since the previous frame
    Vector2 pressPosition;  // where the current press began
    Vector2 scrollDelta;

    Ref<SceneObject> pointerEnter;     // the topmost object the pointer is over
    Ref<SceneObject> pointerPress;     // the object that took the press (its down handler)
    Ref<SceneObject> rawPointerPress;  // the object under the pointer at the press
    Ref<SceneObject> pointerDrag;      // the object receiving drag events
    std::vector<Ref<SceneObject>> hovered;  // the hover chain, topmost object first

    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    float clickTime = -1000;

    // A handler may mark the event used; the event system resets the mark for each event.
    bool used() const { return used_; }
    void Use() { used_ = true; }
    void Reset() { used_ = false; }

    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0; }

private:
    bool used_ = false;
};

}  // namespace platform
