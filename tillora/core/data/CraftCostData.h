#pragma once
#include "tillora/core/save/KeyedTable.h"

namespace Tillora {

class ItemData;
class GroupData;
class CraftData;

// The summed cost of one craft definition, keyed by definition in order of first appearance.
struct CraftCostData {
    KeyedTable<const ItemData*, int> craft_items;
    KeyedTable<const GroupData*, int> craft_fillers;
    KeyedTable<const CraftData*, int> craft_requirements;
    const GroupData* craft_near = nullptr;
};

}  // namespace Tillora
