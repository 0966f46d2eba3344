#pragma once
#include "tillora/core/seams/CraftObjectServices.h"

namespace Tillora {

// Answers the craft definitions' scene-object queries through the crafted-object base.
class CraftableObjects : public CraftObjectServices {
public:
    int CountSceneObjects(const CraftData& data, const platform::Vector3& pos, float range) const override;
    std::vector<platform::SceneObject*> GetAllObjectsOf(const CraftData& data) const override;
    platform::SceneObject* Create(const CraftData& data, const platform::Vector3& pos) override;
};

}  // namespace Tillora
