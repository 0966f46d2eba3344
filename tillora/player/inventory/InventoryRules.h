#pragma once
#include <string>

namespace Tillora {

class InventoryData;
class ItemData;

// What every inventory operation of the player shares: new stack uids and where a bag may go.
class InventoryRules {
public:
    static std::string NewUID();   // for a stack that needs its own uid
    // A bag never goes into a bag inventory: its own contents would become unreachable.
    static bool RefusesBag(const InventoryData& inventory, const ItemData& item);
};

}  // namespace Tillora
