#pragma once
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"

namespace Tillora {

// Turns world-space displays (bars, the action wheel) to face the gameplay camera.
class CameraFacing {
public:
    // The camera's forward direction on the horizontal plane, normalised (the camera rig's, else
    // the main camera's); zero when it looks straight up or down, or when there is no camera.
    static platform::Vector3 Front();
    // Looks along Front() with world up; leaves the rotation alone while Front() is zero.
    static void Turn(platform::Transform& transform);
};

}  // namespace Tillora
