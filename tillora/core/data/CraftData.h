#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "tillora/core/data/AssetTypes.h"
#include "tillora/core/data/CraftCostData.h"
#include "tillora/core/data/DataFolder.h"
#include "tillora/core/data/DefinitionTable.h"
#include "tillora/core/data/GroupData.h"
#include "tillora/core/data/IdData.h"

namespace Tillora {

class ItemData;
class ConstructionData;
class PlantData;
class CharacterData;
class PlayerCharacterData;

// Anything that can be crafted or created in the world.
class CraftData : public IdData {
public:
    std::string title;
    Picture icon;
    std::string desc;
    std::vector<AssetRef<GroupData>> groups;
    bool craftable = false;           // offered without being unlocked
    int craft_quantity = 1;           // below 1: never offered
    float craft_duration = 0;         // seconds
    int craft_sort_order = 0;
    AssetRef<GroupData> craft_near;   // some object of it must be near the crafter
    std::vector<AssetRef<ItemData>> craft_items;           // consumed, one per entry
    std::vector<AssetRef<GroupData>> craft_fillers;        // one item of the group per entry
    std::vector<AssetRef<CraftData>> craft_requirements;   // must exist, not consumed
    Sound craft_sound;

    bool HasGroup(const GroupData* group) const;
    bool HasGroup(const std::vector<AssetRef<GroupData>>& mgroups) const;   // any of them

    const ItemData* GetItem() const;
    const ConstructionData* GetConstruction() const;
    const PlantData* GetPlant() const;
    const CharacterData* GetCharacter() const;

    CraftCostData GetCraftCost() const;

    // ---- the world objects made from a definition (0, empty or null before the world is there)
    static int CountSceneObjects(const CraftData* data);   // anywhere in the scene
    static int CountSceneObjects(const CraftData* data, const platform::Vector3& pos, float range);
    static int CountObjectInRadius(const CraftData* data, const platform::Vector3& pos, float radius);
    static std::vector<platform::SceneObject*> GetAllObjectsOf(const CraftData* data);
    static platform::SceneObject* Create(const CraftData* data, const platform::Vector3& pos);

    // ---- the registry of every craft definition of all four kinds
    static void Load(std::string_view folder);
    static void Load(const DataFolder::Assets& assets);   // the definitions among those given
    static const CraftData* Get(std::string_view id);
    static const std::vector<AssetRef<CraftData>>& GetAll();
    static std::vector<const CraftData*> GetAllInGroup(const GroupData* group);
    // Offered for the player whose record is given (may be null): craft_quantity of 1 or more,
    // in the group, and craftable or unlocked for that player.
    static std::vector<const CraftData*> GetAllCraftableInGroup(const PlayerCharacterData* player,
                                                                const GroupData* group);

    static void Declare(platform::Declaration<CraftData>& d);

private:
    static DefinitionTable<CraftData> craft_data;
};

}  // namespace Tillora
