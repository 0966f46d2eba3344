/*
 * Forwards each call to the static functions of Craftable and keeps no state of its own; taking
 * the address of a reference means their null checks are not what decides the result here.
 */
#include "tillora/world/objects/CraftableObjects.h"

#include "tillora/world/objects/Craftable.h"

namespace Tillora {

int CraftableObjects::CountSceneObjects(const CraftData& data, const platform::Vector3& pos, float range) const {
    return Craftable::CountSceneObjects(&data, pos, range);
}

std::vector<platform::SceneObject*> CraftableObjects::GetAllObjectsOf(const CraftData& data) const {
    return Craftable::GetAllObjectsOf(&data);
}

platform::SceneObject* CraftableObjects::Create(const CraftData& data, const platform::Vector3& pos) {
    return Craftable::Create(&data, pos);
}

}  // namespace Tillora
