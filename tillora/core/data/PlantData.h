#pragma once
#include <string_view>
#include <vector>

#include "tillora/core/data/CraftData.h"
#include "tillora/core/data/DataFolder.h"
#include "tillora/core/data/DefinitionTable.h"

namespace Tillora {

// A plant with growth stages.
class PlantData : public CraftData {
public:
    ObjectTemplate plant_prefab;
    std::vector<ObjectTemplate> growth_stage_prefabs;   // one per growth stage

    // The stage's template, or plant_prefab for a stage outside the list.
    ObjectTemplate GetStagePrefab(int stage) const;

    static void Load(std::string_view folder);
    static void Load(const DataFolder::Assets& assets);   // the definitions among those given
    static const PlantData* Get(std::string_view plant_id);
    static const std::vector<AssetRef<PlantData>>& GetAll();

    static void Declare(platform::Declaration<PlantData>& d);

private:
    static DefinitionTable<PlantData> plant_data;
};

}  // namespace Tillora
