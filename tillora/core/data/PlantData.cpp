/*
 * Keeps the plant registry and picks a plant's template by growth stage; lookups find nothing
 * before Load.
 */
#include "tillora/core/data/PlantData.h"

#include "tillora/core/data/DataFolder.h"

namespace Tillora {

// Ids may repeat by default: two plants sharing one both stay in GetAll, while Get returns the
// first.
DefinitionTable<PlantData> PlantData::plant_data("plant");

ObjectTemplate PlantData::GetStagePrefab(int stage) const {
    // Stages count from zero: with three templates, 0 to 2 pick from the list, while 3 and -1 fall
    // through to plant_prefab.
    if (stage >= 0 && static_cast<size_t>(stage) < growth_stage_prefabs.size()) return growth_stage_prefabs[static_cast<size_t>(stage)];
    return plant_prefab;
}

void PlantData::Declare(platform::Declaration<PlantData>& d) {
    d.Inherit<CraftData>()
        .Field("plant_prefab", &PlantData::plant_prefab)
        .Field("growth_stage_prefabs", &PlantData::growth_stage_prefabs);
}

void PlantData::Load(std::string_view folder) { Load(DataFolder::LoadAll(folder)); }

void PlantData::Load(const DataFolder::Assets& assets) { plant_data.Load(assets); }

const PlantData* PlantData::Get(std::string_view plant_id) { return plant_data.Get(plant_id); }

const std::vector<AssetRef<PlantData>>& PlantData::GetAll() { return plant_data.All(); }

}  // namespace Tillora
