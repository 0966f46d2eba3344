#pragma once
#include "platform/math/Vector3.h"
#include "tillora/core/seams/Registered.h"

namespace Tillora {

// What the core's distance culling needs of one selectable world object; the world layer's
// selectables implement it.
class SelectableServices {
public:
    virtual ~SelectableServices() = default;

    virtual platform::Vector3 Position() const = 0;
    virtual float ActiveRange() const = 0;   // beyond this distance from the view it is switched off
    // Switches the object's own work on or off; with `turn_off_gameobject` its whole scene object.
    virtual void SetActive(bool active, bool turn_off_gameobject) = 0;
};

// Every selectable, in the selectable registry's order; each registers itself at creation.
Registered<SelectableServices>& Selectables();

}  // namespace Tillora
