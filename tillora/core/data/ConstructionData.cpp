/*
 * Keeps the construction definitions in one static table, filled by either load form and read by
 * the lookups, and decides whether a construction wears out.
 */
#include "tillora/core/data/ConstructionData.h"

#include "tillora/core/data/DataFolder.h"
#include "tillora/core/data/ItemData.h"

namespace Tillora {

DefinitionTable<ConstructionData> ConstructionData::construction_data("construction");

bool ConstructionData::HasDurability() const {
    // Both conditions must hold: type None gives false even with a durability of 50, and any other
    // type with 0.05 is also false, while 0.1f itself passes.
    return durability_type != DurabilityType::None && durability >= 0.1f;
}

void ConstructionData::Declare(platform::Declaration<ConstructionData>& d) {
    d.Inherit<CraftData>()
        .Field("construction_prefab", &ConstructionData::construction_prefab)
        .Field("take_item_data", &ConstructionData::take_item_data)
        .Field("durability_type", &ConstructionData::durability_type)
        .Field("durability", &ConstructionData::durability);
}

// Reads the folder, then shares the path used for assets already loaded.
void ConstructionData::Load(std::string_view folder) { Load(DataFolder::LoadAll(folder)); }

void ConstructionData::Load(const DataFolder::Assets& assets) { construction_data.Load(assets); }

const ConstructionData* ConstructionData::Get(std::string_view construction_id) { return construction_data.Get(construction_id); }

const std::vector<AssetRef<ConstructionData>>& ConstructionData::GetAll() { return construction_data.All(); }

}  // namespace Tillora
