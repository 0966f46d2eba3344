#include "tillora/core/data/SpawnData.h"

#include "tillora/core/data/DataFolder.h"
#include "tillora/core/data/DefinitionCheck.h"

namespace Tillora {

std::vector<AssetRef<SpawnData>> SpawnData::spawn_data;

void SpawnData::Declare(platform::Declaration<SpawnData>& d) {
    d.Inherit<IdData>()
        .Field("prefab", &SpawnData::prefab);
}

void SpawnData::Load(std::string_view folder) { Load(DataFolder::LoadAll(folder)); }

void SpawnData::Load(const DataFolder::Assets& assets) {
    DefinitionCheck check("spawn definition", true);
    spawn_data.clear();
    for (auto& definition : DataFolder::OfKind<SpawnData>(assets)) {
        if (check.Accept(*definition)) spawn_data.push_back(std::move(definition));
    }
}

const SpawnData* SpawnData::Get(std::string_view id) {
    for (const auto& definition : spawn_data) {
        if (definition->id == id) return definition.get();
    }
    return nullptr;
}

const std::vector<AssetRef<SpawnData>>& SpawnData::GetAll() { return spawn_data; }

}  // namespace Tillora
