/*
 * Connects gameplay's item events to the effects that draw them. Calls arrive through the
 * registered seam, while coins taken in the world arrive through a listener.
 */
#include "tillora/ui/fx/ItemFeedback.h"

#include "tillora/ui/fx/ItemMergeFX.h"
#include "tillora/ui/fx/ItemTakeFX.h"
#include "tillora/world/items/GoldCoin.h"
#include "tillora/world/selectable/Selectable.h"

namespace Tillora {

void ItemFeedback::Install() {
    static ItemFeedback feedback;
    SetItemEffects(&feedback);
    // A repeated Install sets the seam again but must not add a second listener, or each coin
    // would fly twice.
    static bool listening = false;
    if (listening) return;
    listening = true;
    GoldCoin::CoinTaken().AddListener([](const platform::Vector3& pos, const ItemData& item, int player_id) {
        ItemTakeFX::DoCoinTakeFX(pos, &item, player_id);
    });
}

void ItemFeedback::TakeItem(const platform::Vector3& pos, const ItemData& item, const InventoryData& inventory, int slot) {
    ItemTakeFX::DoTakeFX(pos, &item, inventory, slot);
}

void ItemFeedback::TakeCoin(const platform::Vector3& pos, const ItemData& item, int player_id) {
    ItemTakeFX::DoCoinTakeFX(pos, &item, player_id);
}

void ItemFeedback::AddMergeHint(SelectableServices& select) {
    // The hint needs the concrete Selectable; another implementation of the interface gets none.
    if (auto* selectable = dynamic_cast<Selectable*>(&select)) ItemMergeFX::Create(*selectable);
}

}  // namespace Tillora
