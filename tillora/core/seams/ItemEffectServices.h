#pragma once
#include "platform/math/Vector3.h"

namespace Tillora {

class InventoryData;
class ItemData;
class SelectableServices;

// The item feedback effects gameplay starts; the interface layer draws them, since they end on its
// cells and counters and read its selection.
class ItemEffectServices {
public:
    virtual ~ItemEffectServices() = default;

    // The item's icon flies from `pos` to the cell showing entry `slot` of that inventory.
    virtual void TakeItem(const platform::Vector3& pos, const ItemData& item, const InventoryData& inventory, int slot) = 0;
    // A coin flies from `pos` to the player's gold counter.
    virtual void TakeCoin(const platform::Vector3& pos, const ItemData& item, int player_id) = 0;
    // A hint above the selectable: the selected item's merge with it, when that merge can run.
    virtual void AddMergeHint(SelectableServices& select) = 0;
};

// Null until the interface layer registers its effects: then nothing is drawn.
ItemEffectServices* ItemEffects();
void SetItemEffects(ItemEffectServices* effects);

}  // namespace Tillora
