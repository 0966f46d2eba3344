#include "tillora/core/data/PlantData.h"

#include "tillora/core/data/DataFolder.h"
#include "tillora/core/data/DefinitionCheck.h"

namespace Tillora {

std::vector<AssetRef<PlantData>> PlantData::plant_data;

ObjectTemplate PlantData::GetStagePrefab(int stage) const {
    if (stage >= 0 && static_cast<size_t>(stage) < growth_stage_prefabs.size()) return growth_stage_prefabs[static_cast<size_t>(stage)];
    return plant_prefab;
}

void PlantData::Declare(platform::Declaration<PlantData>& d) {
    d.Inherit<CraftData>()
        .Field("plant_prefab", &PlantData::plant_prefab)
        .Field("growth_stage_prefabs", &PlantData::growth_stage_prefabs);
}

void PlantData::Load(std::string_view folder) { Load(DataFolder::LoadAll(folder)); }

void PlantData::Load(const DataFolder::Assets& assets) {
    DefinitionCheck check("plant", true);
    plant_data.clear();
    for (auto& definition : DataFolder::OfKind<PlantData>(assets)) {
        if (check.Accept(*definition)) plant_data.push_back(std::move(definition));
    }
}

const PlantData* PlantData::Get(std::string_view construction_id) {
    for (const auto& definition : plant_data) {
        if (definition->id == construction_id) return definition.get();
    }
    return nullptr;
}

const std::vector<AssetRef<PlantData>>& PlantData::GetAll() { return plant_data; }

}  // namespace Tillora
