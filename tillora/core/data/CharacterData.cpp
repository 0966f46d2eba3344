#include "tillora/core/data/CharacterData.h"

#include "tillora/core/data/DataFolder.h"
#include "tillora/core/data/ItemData.h"
#include "tillora/core/data/DefinitionCheck.h"

namespace Tillora {

std::vector<AssetRef<CharacterData>> CharacterData::character_data;

void CharacterData::Declare(platform::Declaration<CharacterData>& d) {
    d.Inherit<CraftData>()
        .Field("character_prefab", &CharacterData::character_prefab)
        .Field("take_item_data", &CharacterData::take_item_data);
}

void CharacterData::Load(std::string_view folder) { Load(DataFolder::LoadAll(folder)); }

void CharacterData::Load(const DataFolder::Assets& assets) {
    DefinitionCheck check("character", true);
    character_data.clear();
    for (auto& definition : DataFolder::OfKind<CharacterData>(assets)) {
        if (check.Accept(*definition)) character_data.push_back(std::move(definition));
    }
}

const CharacterData* CharacterData::Get(std::string_view character_id) {
    for (const auto& definition : character_data) {
        if (definition->id == character_id) return definition.get();
    }
    return nullptr;
}

const std::vector<AssetRef<CharacterData>>& CharacterData::GetAll() { return character_data; }

}  // namespace Tillora
