/*
 * Keeps the character definitions in one static table, which both load forms fill and the lookups
 * read, so a load has to come before Get or GetAll can find anything.
 */
#include "tillora/core/data/CharacterData.h"

#include "tillora/core/data/DataFolder.h"
#include "tillora/core/data/ItemData.h"

namespace Tillora {

DefinitionTable<CharacterData> CharacterData::character_data("character");

void CharacterData::Declare(platform::Declaration<CharacterData>& d) {
    // Inheriting the craft fields lets a character's content set title, groups and costs too.
    d.Inherit<CraftData>()
        .Field("character_prefab", &CharacterData::character_prefab)
        .Field("take_item_data", &CharacterData::take_item_data);
}

void CharacterData::Load(std::string_view folder) { Load(DataFolder::LoadAll(folder)); }

void CharacterData::Load(const DataFolder::Assets& assets) { character_data.Load(assets); }

const CharacterData* CharacterData::Get(std::string_view character_id) { return character_data.Get(character_id); }

const std::vector<AssetRef<CharacterData>>& CharacterData::GetAll() { return character_data.All(); }

}  // namespace Tillora
