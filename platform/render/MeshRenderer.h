#pragma once
#include "platform/render/Renderer.h"

namespace platform {

// Draws the mesh of the MeshFilter on the same object with its material slots (one per
// sub-mesh; a mesh here has one, further slots draw it again, as multi-pass materials do).
class MeshRenderer : public Renderer {
public:
    // The mesh's bounds carried through the object's transform; a point without a mesh.
    Bounds bounds() const override;
};

}  // namespace platform
