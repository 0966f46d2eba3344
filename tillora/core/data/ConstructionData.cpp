#include "tillora/core/data/ConstructionData.h"

#include "tillora/core/data/DataFolder.h"
#include "tillora/core/data/ItemData.h"
#include "tillora/core/data/DefinitionCheck.h"

namespace Tillora {

std::vector<AssetRef<ConstructionData>> ConstructionData::construction_data;

bool ConstructionData::HasDurability() const {
    return durability_type != DurabilityType::None && durability >= 0.1f;
}

void ConstructionData::Declare(platform::Declaration<ConstructionData>& d) {
    d.Inherit<CraftData>()
        .Field("construction_prefab", &ConstructionData::construction_prefab)
        .Field("take_item_data", &ConstructionData::take_item_data)
        .Field("durability_type", &ConstructionData::durability_type)
        .Field("durability", &ConstructionData::durability);
}

void ConstructionData::Load(std::string_view folder) { Load(DataFolder::LoadAll(folder)); }

void ConstructionData::Load(const DataFolder::Assets& assets) {
    DefinitionCheck check("construction", true);
    construction_data.clear();
    for (auto& definition : DataFolder::OfKind<ConstructionData>(assets)) {
        if (check.Accept(*definition)) construction_data.push_back(std::move(definition));
    }
}

const ConstructionData* ConstructionData::Get(std::string_view construction_id) {
    for (const auto& definition : construction_data) {
        if (definition->id == construction_id) return definition.get();
    }
    return nullptr;
}

const std::vector<AssetRef<ConstructionData>>& ConstructionData::GetAll() { return construction_data; }

}  // namespace Tillora
