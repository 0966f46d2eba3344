#pragma once
#include <vector>

#include "platform/math/Vector3.h"

namespace Tillora {

class SelectableServices;

// What the world asks of the scene's pointer controller; the player layer implements it.
class PointerServices {
public:
    virtual ~PointerServices() = default;
    // The selectables under the pointer this frame, nearest ray hit first.
    virtual std::vector<SelectableServices*> RaycastList() const = 0;
    virtual bool IsInRaycast(const SelectableServices& select) const = 0;
    // The pointer moved within the last `seconds`.
    virtual bool IsMovingMouse(float seconds) const = 0;
    // Where the pointer's rays start (the camera's position).
    virtual platform::Vector3 RayOrigin() const = 0;
    // The world point of the floor under the pointer at its last floor cast.
    virtual platform::Vector3 GetPointingPos() const = 0;
    virtual bool IsMouseHold() const = 0;   // the left button or the first finger is down
};

// Null until the player layer registers its pointer controller.
PointerServices* Pointer();
void SetPointer(PointerServices* services);

}  // namespace Tillora
