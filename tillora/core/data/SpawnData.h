#pragma once
#include <string_view>
#include <vector>

#include "tillora/core/data/DataFolder.h"
#include "tillora/core/data/DefinitionTable.h"
#include "tillora/core/data/IdData.h"

namespace Tillora {

// An object that spawners and the regrowth system create by id.
class SpawnData : public IdData {
public:
    ObjectTemplate prefab;

    static void Load(std::string_view folder);
    static void Load(const DataFolder::Assets& assets);   // the definitions among those given
    static const SpawnData* Get(std::string_view id);
    static const std::vector<AssetRef<SpawnData>>& GetAll();

    static void Declare(platform::Declaration<SpawnData>& d);

private:
    static DefinitionTable<SpawnData> spawn_data;
};

}  // namespace Tillora
