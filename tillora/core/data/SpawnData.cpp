/*
 * Keeps the registry of objects that can be created by id, filled by Load and searched by Get.
 */
#include "tillora/core/data/SpawnData.h"

#include "tillora/core/data/DataFolder.h"

namespace Tillora {

DefinitionTable<SpawnData> SpawnData::spawn_data("spawn definition");

void SpawnData::Declare(platform::Declaration<SpawnData>& d) {
    // The inherited declaration supplies the id; a definition without one stays in GetAll but Get
    // cannot find it.
    d.Inherit<IdData>()
        .Field("prefab", &SpawnData::prefab);
}

void SpawnData::Load(std::string_view folder) { Load(DataFolder::LoadAll(folder)); }

void SpawnData::Load(const DataFolder::Assets& assets) { spawn_data.Load(assets); }

const SpawnData* SpawnData::Get(std::string_view id) { return spawn_data.Get(id); }

const std::vector<AssetRef<SpawnData>>& SpawnData::GetAll() { return spawn_data.All(); }

}  // namespace Tillora
