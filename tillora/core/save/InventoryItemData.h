#pragma once
#include <string>
#include <utility>

#include "platform/serialization/SaveClass.h"

namespace Tillora {

class ItemData;

// The content of one inventory slot. A change of quantity stores a new record; only the
// durability is ever changed in place.
struct InventoryItemData {
    std::string item_id;
    int quantity = 0;
    float durability = 0;   // uses, or game hours for UsageTime and Spoilage items
    std::string uid;        // the stack's own id (a bag's inventory is kept under it)

    InventoryItemData() = default;
    InventoryItemData(std::string id, int q, float dura, std::string uid_)
        : item_id(std::move(id)), quantity(q), durability(dura), uid(std::move(uid_)) {}

    const ItemData* GetItem() const;   // null when no definition has the id

    bool operator==(const InventoryItemData&) const = default;

    static void Describe(platform::SaveClass<InventoryItemData>& c) {
        c.Name("Tillora.InventoryItemData");
        c.Member("item_id", &InventoryItemData::item_id);
        c.Member("quantity", &InventoryItemData::quantity);
        c.Member("durability", &InventoryItemData::durability);
        c.Member("uid", &InventoryItemData::uid);
    }
};

}  // namespace Tillora
