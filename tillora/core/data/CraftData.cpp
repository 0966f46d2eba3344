/*
 * Holds the common part of everything craftable: group membership, cost, kind checks, and a static
 * table of definitions of all kinds. Questions about objects in the scene are passed to the
 * registered craft object service, and without one they give zero, an empty list or null. The
 * table must be loaded before the group queries at the end can return anything.
 */
#include "tillora/core/data/CraftData.h"

#include <algorithm>
#include <limits>

#include "tillora/core/data/CharacterData.h"
#include "tillora/core/data/ConstructionData.h"
#include "tillora/core/data/DataFolder.h"
#include "tillora/core/data/DefinitionCheck.h"
#include "tillora/core/data/ItemData.h"
#include "tillora/core/data/PlantData.h"
#include "tillora/core/save/PlayerCharacterData.h"
#include "tillora/core/seams/CraftObjectServices.h"

namespace Tillora {

DefinitionTable<CraftData> CraftData::craft_data("craft definition");

bool CraftData::HasGroup(const GroupData* group) const {
    // Without this test a null group would match an unset entry in the list.
    if (!group) return false;
    return std::any_of(groups.begin(), groups.end(), [group](const auto& g) { return g.get() == group; });
}

bool CraftData::HasGroup(const std::vector<AssetRef<GroupData>>& mgroups) const {
    // One shared group is enough, and an empty list matches nothing.
    return std::any_of(mgroups.begin(), mgroups.end(), [this](const auto& g) { return HasGroup(g.get()); });
}

int CraftData::CountSceneObjects(const CraftData* data) {
    // The largest float as range takes in the whole scene, so the centre does not matter.
    return CountSceneObjects(data, platform::Vector3::zero, std::numeric_limits<float>::max());
}

int CraftData::CountSceneObjects(const CraftData* data, const platform::Vector3& pos, float range) {
    const CraftObjectServices* objects = CraftObjects();
    // Null data and an absent service both count as 0, so callers need no test of their own.
    return data && objects ? objects->CountSceneObjects(*data, pos, range) : 0;
}

int CraftData::CountObjectInRadius(const CraftData* data, const platform::Vector3& pos, float radius) {
    return CountSceneObjects(data, pos, radius);
}

std::vector<platform::SceneObject*> CraftData::GetAllObjectsOf(const CraftData* data) {
    const CraftObjectServices* objects = CraftObjects();
    return data && objects ? objects->GetAllObjectsOf(*data) : std::vector<platform::SceneObject*>{};
}

platform::SceneObject* CraftData::Create(const CraftData* data, const platform::Vector3& pos) {
    CraftObjectServices* objects = CraftObjects();
    // The result is null when there is no data or no service, so check it before use.
    return data && objects ? objects->Create(*data, pos) : nullptr;
}

// Each of these four gives null when the definition is of another kind, which makes them usable as
// a kind test.
const ItemData* CraftData::GetItem() const { return dynamic_cast<const ItemData*>(this); }
const ConstructionData* CraftData::GetConstruction() const { return dynamic_cast<const ConstructionData*>(this); }
const PlantData* CraftData::GetPlant() const { return dynamic_cast<const PlantData*>(this); }
const CharacterData* CraftData::GetCharacter() const { return dynamic_cast<const CharacterData*>(this); }

namespace {

template <class Key, class Ref>
void Count(KeyedTable<const Key*, int>& table, const std::vector<Ref>& entries) {
    // Costs are listed one entry per unit, so repeats become a number: wood, stone, wood sets wood
    // to 1, stone to 1, then wood to 2. Entries are compared by address, so only references to the
    // same definition add up.
    for (const auto& entry : entries) {
        const Key* key = entry.get();
        const int* present = table.Find(key);
        table.Set(key, present ? *present + 1 : 1);
    }
}

}  // namespace

// The cost holds plain pointers into the definitions and does not keep them alive.
CraftCostData CraftData::GetCraftCost() const {
    CraftCostData cost;
    Count(cost.craft_items, craft_items);
    Count(cost.craft_fillers, craft_fillers);
    Count(cost.craft_requirements, craft_requirements);
    cost.craft_near = craft_near.get();
    return cost;
}

void CraftData::Declare(platform::Declaration<CraftData>& d) {
    d.Inherit<IdData>()
        .Field("title", &CraftData::title)
        .Field("icon", &CraftData::icon)
        .Field("desc", &CraftData::desc)
        .Field("groups", &CraftData::groups)
        .Field("craftable", &CraftData::craftable)
        .Field("craft_quantity", &CraftData::craft_quantity)
        .Field("craft_duration", &CraftData::craft_duration)
        .Field("craft_sort_order", &CraftData::craft_sort_order)
        .Field("craft_near", &CraftData::craft_near)
        .Field("craft_items", &CraftData::craft_items)
        .Field("craft_fillers", &CraftData::craft_fillers)
        .Field("craft_requirements", &CraftData::craft_requirements)
        .Field("craft_sound", &CraftData::craft_sound);
}

void CraftData::Load(std::string_view folder) { Load(DataFolder::LoadAll(folder)); }

void CraftData::Load(const DataFolder::Assets& assets) {
    // Items follow the item registry's rule, so an item left out there is left out here too; the
    // item load is the one that logs it. The other kinds keep every definition.
    DefinitionCheck items("item", false);
    // Other kinds pass before the item check is asked, so their ids do not affect it. The check is
    // local, so each load starts with a fresh one.
    craft_data.Load(assets, [&items](const CraftData& craft) { return !craft.GetItem() || items.Accept(craft); });
}

const CraftData* CraftData::Get(std::string_view id) { return craft_data.Get(id); }

const std::vector<AssetRef<CraftData>>& CraftData::GetAll() { return craft_data.All(); }

std::vector<const CraftData*> CraftData::GetAllInGroup(const GroupData* group) {
    std::vector<const CraftData*> out;
    for (const auto& craft : craft_data.All()) {
        // The pointers returned are owned by the table's entries. A null group gives an empty
        // list, as HasGroup is then false.
        if (craft->HasGroup(group)) out.push_back(craft.get());
    }
    return out;
}

std::vector<const CraftData*> CraftData::GetAllCraftableInGroup(const PlayerCharacterData* player,
                                                                const GroupData* group) {
    std::vector<const CraftData*> out;
    for (const auto& craft : craft_data.All()) {
        // A quantity below 1 rules a definition out even when the player has unlocked it.
        if (craft->craft_quantity < 1 || !craft->HasGroup(group)) continue;
        // A definition not craftable from the start is listed only if this player has unlocked its
        // id; with a null player only the craftable ones remain.
        if (craft->craftable || (player && player->IsIDUnlocked(craft->id))) out.push_back(craft.get());
    }
    return out;
}

}  // namespace Tillora
