/*
 * Makes uids for new stacks through the shared generator and tells whether an item would put a bag
 * inside a bag inventory.
 */
#include "tillora/player/inventory/InventoryRules.h"

#include "tillora/core/data/ItemData.h"
#include "tillora/core/ids/UniqueID.h"
#include "tillora/core/save/InventoryData.h"

namespace Tillora {

std::string InventoryRules::NewUID() { return UniqueID::GenerateUniqueID(11, 17); }

bool InventoryRules::RefusesBag(const InventoryData& inventory, const ItemData& item) {
    return inventory.type == InventoryType::Bag && item.IsBag();
}

}  // namespace Tillora
