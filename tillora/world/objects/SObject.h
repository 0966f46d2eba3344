#pragma once
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"
#include "tillora/core/data/IdData.h"

namespace Tillora {

class SData;

// Base of every world object made from a definition: crafted objects and spawned ones.
class SObject : public platform::Behaviour {
public:
    virtual const IdData* GetData() const = 0;

    // Live objects made from the definition within `range` of `pos` (strictly); 0 for other kinds.
    static int CountSceneObjects(const IdData* data, const platform::Vector3& pos, float range);
    static int CountSceneObjects(const IdData* data);   // anywhere in the scene
    // The right kind of object for any definition (craft, spawn or loot); null for other kinds.
    static platform::SceneObject* Create(const SData* data, const platform::Vector3& pos);
};

}  // namespace Tillora
