#pragma once
#include <string_view>
#include <vector>

#include "tillora/core/data/CraftData.h"
#include "tillora/core/data/DataEnums.h"
#include "tillora/core/data/DataFolder.h"
#include "tillora/core/data/DefinitionTable.h"

namespace Tillora {

// A building or station placed in the world.
class ConstructionData : public CraftData {
public:
    ObjectTemplate construction_prefab;
    AssetRef<ItemData> take_item_data;   // received when the construction is picked up
    DurabilityType durability_type = DurabilityType::None;
    float durability = 0;

    bool HasDurability() const;

    static void Load(std::string_view folder);
    static void Load(const DataFolder::Assets& assets);   // the definitions among those given
    static const ConstructionData* Get(std::string_view construction_id);
    static const std::vector<AssetRef<ConstructionData>>& GetAll();

    static void Declare(platform::Declaration<ConstructionData>& d);

private:
    static DefinitionTable<ConstructionData> construction_data;
};

}  // namespace Tillora
