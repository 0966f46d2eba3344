#pragma once
#include <memory>
#include <string>

namespace platform {

class Material;
class MeshRenderer;
class SceneObject;

// A new scene object that draws what one mesh renderer draws and nothing else: the mesh and a
// mesh renderer whose every slot holds `material`, at the renderer's world position and rotation,
// its local scale the renderer's world scale, with no parent. No behaviour, collider, body or
// child of the source object is copied, so no creation hook of game code runs for it.
class MeshRendererCopy {
public:
    static SceneObject& Make(const MeshRenderer& source, const std::string& name, std::shared_ptr<Material> material);
};

}  // namespace platform
