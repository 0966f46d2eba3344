#pragma once
#include <functional>

#include "platform/core/Ref.h"

namespace platform {
class SceneObject;
}

namespace Tillora {

// The fill bar of a timed action, shown under the acting object; the interface layer provides it.
// It lives on its own scene object, which it destroys when done: hold that object through a weak
// handle and find the display again with FindActionProgress.
class ActionProgressDisplay {
public:
    virtual ~ActionProgressDisplay() = default;

    // Fills over that many seconds, then removes itself.
    virtual void SetDuration(float duration) = 0;
    // Manual mode: the fill amount (0 to 1) is what the creator last set; it stays until removed.
    virtual void SetProgress(float value) = 0;
    // Destroys the display's object.
    virtual void Remove() = 0;
    // The object the display lives on (the one to hold a handle to).
    virtual platform::SceneObject& DisplayObject() = 0;
};

// Makes a display as a child of `parent` (from the asset list's progress template); answers null
// when it makes none.
using ActionProgressFactory = std::function<ActionProgressDisplay*(platform::SceneObject& parent)>;

// The interface layer registers its factory at start; an empty factory unregisters it.
void SetActionProgressFactory(ActionProgressFactory factory);
bool HasActionProgressFactory();
// Null when no factory is registered or it made none.
ActionProgressDisplay* CreateActionProgress(platform::SceneObject& parent);
// The display on the held object or its children; null once the object is gone.
ActionProgressDisplay* FindActionProgress(const platform::Ref<platform::SceneObject>& holder);

}  // namespace Tillora
