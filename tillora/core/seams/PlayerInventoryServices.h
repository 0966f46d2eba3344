#pragma once
#include <memory>

#include "platform/math/Vector3.h"
#include "tillora/core/data/DataEnums.h"
#include "tillora/core/seams/PerPlayer.h"

namespace Tillora {

class InventoryData;
class ItemData;
class WorldItem;

// What core and world may ask of one player's inventory part: its main inventory, equipment and
// bags together; the player layer implements it.
class PlayerInventoryServices {
public:
    virtual ~PlayerInventoryServices() = default;

    virtual bool CanTakeItem(const ItemData& item, int quantity) const = 0;   // main inventory or best bag; changes nothing
    virtual InventoryData* ValidInventory(const ItemData& item, int quantity) = 0;   // where that would go, or null
    virtual int CountItem(const ItemData& item) const = 0;                    // main inventory, equipment and bags
    // Into the main inventory or the best bag, else dropped at the character; the take effect flies from `source`.
    virtual void GainItem(const ItemData& item, int quantity, const platform::Vector3& source) = 0;
    virtual void GainItem(InventoryData& inventory, const ItemData& item, int quantity) = 0;
    // Removes the quantity from the main inventory, else the equipment, else the best bag.
    virtual void TakeItem(const ItemData& item, int quantity) = 0;
    // Picks an item up from the world: by hand, as a short action that tests again at its end
    // whether the item is still there; or at once, as walking over it does.
    virtual void TakeItem(std::shared_ptr<WorldItem> item) = 0;
    virtual void AutoTakeItem(std::shared_ptr<WorldItem> item) = 0;
    virtual void EquipItem(InventoryData& inventory, int slot) = 0;
    virtual void UnequipItem(EquipSlot slot) = 0;                             // back into the inventory when it fits
    virtual void RemoveEquipItem(EquipSlot slot) = 0;
    virtual void EatItem(InventoryData& inventory, int slot) = 0;
    virtual void DropItem(InventoryData& inventory, int slot) = 0;            // into the world, or into placement
    virtual void CombineItems(InventoryData& first, int first_slot, InventoryData& second, int second_slot) = 0;
};

// The players' inventory parts, by player id; each registers itself at creation.
PerPlayer<PlayerInventoryServices>& PlayerInventories();

}  // namespace Tillora
