/*
 * Declares a craft definition for characters together with a static table of its own. The static
 * Load, Get and GetAll hide those of CraftData, so calls through this class reach the character
 * table and not the general craft table.
 */
#pragma once
#include <string_view>
#include <vector>

#include "tillora/core/data/CraftData.h"
#include "tillora/core/data/DataFolder.h"
#include "tillora/core/data/DefinitionTable.h"

namespace Tillora {

// An animal or other character.
class CharacterData : public CraftData {
public:
    ObjectTemplate character_prefab;
    AssetRef<ItemData> take_item_data;

    static void Load(std::string_view folder);
    static void Load(const DataFolder::Assets& assets);   // the definitions among those given
    static const CharacterData* Get(std::string_view character_id);
    static const std::vector<AssetRef<CharacterData>>& GetAll();

    static void Declare(platform::Declaration<CharacterData>& d);

private:
    static DefinitionTable<CharacterData> character_data;
};

}  // namespace Tillora
