#pragma once
#include <vector>

#include "platform/core/Ref.h"
#include "tillora/core/data/CraftData.h"
#include "tillora/world/objects/SObject.h"

namespace Tillora {

class Selectable;

// Base of the four crafted kinds (items on the ground, plants, constructions, characters). Each
// kind keeps its own list besides this one and fills its slots of CraftedKinds.
class Craftable : public SObject {
public:
    platform::Ref<Selectable> cselect;   // the sibling selectable, found at creation

    const IdData* GetData() const override { return GetCraftData(); }
    // The definition of the concrete kind; null for another kind.
    virtual const CraftData* GetCraftData() const { return nullptr; }
    // Through its destructible when it has one (loot, death, save removal), else its kind's own
    // removal, else the selectable's destruction.
    void Destroy();

    static platform::SceneObject* Create(const CraftData* data, const platform::Vector3& pos);
    static Craftable* GetNearest(const platform::Vector3& pos, float range);
    static const std::vector<Craftable*>& GetAll() { return craftable_list; }
    static int CountSceneObjects(const CraftData* data, const platform::Vector3& pos, float range);
    static int CountSceneObjects(const CraftData* data);
    static int CountObjectInRadius(const CraftData* data, const platform::Vector3& pos, float radius) {
        return CountSceneObjects(data, pos, radius);
    }
    static std::vector<platform::SceneObject*> GetAllObjectsOf(const CraftData* data);

    void Awake() override;
    void OnDestroy() override;

protected:
    // A kind that removes itself its own way (an item on the ground) does it and answers true.
    virtual bool DestroyAsKind() { return false; }

private:
    bool registered = false;
    static std::vector<Craftable*> craftable_list;
};

}  // namespace Tillora
