#pragma once
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace platform {

class Canvas;
class Graphic;
class SceneObject;

// One element under a screen point, as the event system's ray cast finds it.
struct RaycastResult {
    Ref<SceneObject> gameObject;  // the object of the graphic that was hit
    Ref<Graphic> graphic;
    Ref<Canvas> canvas;           // the canvas whose sorting placed it
    float distance = 0;           // along the camera's ray; 0 on overlay canvases
    Vector2 screenPosition;
    Vector3 worldPosition;
    int sortingOrder = 0;
    int index = 0;                // place in the answer, topmost 0

    bool isValid() const { return static_cast<bool>(gameObject); }
};

}  // namespace platform
