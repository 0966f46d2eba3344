#pragma once
#include "platform/math/Vector3.h"

namespace platform {
class Transform;
}

namespace Tillora {

// Where the item effects stand and which way they face, as the main camera sees them.
class FxView {
public:
    // Turned the way the camera looks, kept upright; unchanged without a camera.
    static void FaceViewer(platform::Transform& fx);
    // The world point that shows over the interface element, at the camera depth of `depth_of`.
    // Overlay canvases measure in screen pixels; any other element already stands in the world.
    static platform::Vector3 WorldPointOf(const platform::Transform& element, const platform::Vector3& depth_of);
};

}  // namespace Tillora
