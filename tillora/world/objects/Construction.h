#pragma once
#include <vector>

#include "platform/content/Declaration.h"
#include "tillora/core/data/AssetTypes.h"
#include "tillora/core/data/ConstructionData.h"
#include "tillora/world/objects/Craftable.h"

namespace Tillora {

// A built structure placed in the scene (a bed, a fire pit), made from a ConstructionData. This
// is the scene-placed form: its definition is set in the scene; building, saving and wear come
// with the building module.
class Construction : public Craftable {
public:
    AssetRef<ConstructionData> data;
    bool was_spawned = false;   // made at run time rather than placed in the scene

    const CraftData* GetCraftData() const override { return data.get(); }
    static const std::vector<Construction*>& GetAll() { return construct_list; }

    static void Declare(platform::Declaration<Construction>& d) { d.Field("data", &Construction::data); }

    void Awake() override;
    void OnDestroy() override;

private:
    bool listed = false;
    static std::vector<Construction*> construct_list;
};

}  // namespace Tillora
