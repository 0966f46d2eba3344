#pragma once
#include "tillora/core/seams/ItemEffectServices.h"

namespace Tillora {

// The interface's answer to gameplay's item effects: take and coin flights, merge hints.
class ItemFeedback : public ItemEffectServices {
public:
    // Registers the one instance with the seam, and draws the flights of coins picked up in the world.
    static void Install();

    void TakeItem(const platform::Vector3& pos, const ItemData& item, const InventoryData& inventory, int slot) override;
    void TakeCoin(const platform::Vector3& pos, const ItemData& item, int player_id) override;
    void AddMergeHint(SelectableServices& select) override;
};

}  // namespace Tillora
