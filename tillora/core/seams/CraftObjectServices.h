#pragma once
#include <vector>

#include "platform/math/Vector3.h"

namespace platform {
class SceneObject;
}

namespace Tillora {

class CraftData;

// The world objects made from craft definitions, as the world's crafted-object base answers.
class CraftObjectServices {
public:
    virtual ~CraftObjectServices() = default;
    virtual int CountSceneObjects(const CraftData& data, const platform::Vector3& pos, float range) const = 0;
    virtual std::vector<platform::SceneObject*> GetAllObjectsOf(const CraftData& data) const = 0;
    virtual platform::SceneObject* Create(const CraftData& data, const platform::Vector3& pos) = 0;
};

// Null until the world layer registers itself.
CraftObjectServices* CraftObjects();
void SetCraftObjects(CraftObjectServices* services);

}  // namespace Tillora
