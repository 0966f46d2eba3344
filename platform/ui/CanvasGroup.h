#pragma once
#include "platform/core/Component.h"

namespace platform {

// Fades, disables and hides from the pointer a canvas element and everything below it.
// Groups multiply down the hierarchy until one that ignores its parents.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;   // false lets the pointer through to what lies behind
    bool ignoreParentGroups = false;

    // The combined values of the enabled groups on the object and its ancestors.
    static float AlphaAt(const SceneObject& object);
    static bool InteractableAt(const SceneObject& object);
    static bool BlocksRaycastsAt(const SceneObject& object);
};

}  // namespace platform
