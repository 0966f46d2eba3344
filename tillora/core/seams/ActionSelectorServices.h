#pragma once
#include "platform/math/Vector3.h"
#include "tillora/core/seams/PerPlayer.h"

namespace platform {
class SceneObject;
}

namespace Tillora {

// The wheel of actions one player is offered on a world object; the interface layer implements it.
class ActionSelectorServices {
public:
    virtual ~ActionSelectorServices() = default;

    // Shows the object's plain actions that pass their test at `position`; nothing when already
    // shown for that object.
    virtual void Show(platform::SceneObject& target, const platform::Vector3& position) = 0;
    virtual void Hide() = 0;
    virtual bool IsShown() const = 0;
};

// The players' action selectors, by player id; each registers itself at creation.
PerPlayer<ActionSelectorServices>& ActionSelectors();

}  // namespace Tillora
