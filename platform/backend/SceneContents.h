#pragma once
#include <vector>

#include "platform/math/Matrix4x4.h"

namespace platform {

class Camera;
class Canvas;
class Light;
class ParticleSystem;
class Renderer;
class Transform;
class World;

// What one frame draws, gathered in one walk over the active part of the world's hierarchy
// (so every list is in hierarchy order).
struct SceneContents {
    std::vector<Renderer*> renderers;      // visible mesh, skinned, sprite and line renderers
    std::vector<ParticleSystem*> particles;
    std::vector<Light*> directionalLights;
    std::vector<Canvas*> rootCanvases;     // enabled root canvases
    std::vector<Camera*> cameras;          // enabled, by depth (stable in enable order)

    static SceneContents Gather(World& world);
};

// The object-to-world matrix of a transform: its local poses multiplied down from the root.
Matrix4x4 LocalToWorldMatrix(const Transform& transform);

}  // namespace platform
