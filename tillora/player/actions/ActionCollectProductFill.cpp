/*
 * Trades one unit of a held item for an animal's product. The group and product are tested before
 * the offer, the group again at the start, and the animal and slot once more when the wait ends,
 * because either may have changed.
 */
#include "tillora/player/actions/ActionCollectProductFill.h"

#include "tillora/core/save/InventoryData.h"
#include "tillora/core/seams/PlayerCharacterServices.h"
#include "tillora/core/seams/SelectableServices.h"
#include "tillora/player/actions/ItemSlotEntry.h"
#include "tillora/player/actions/PlayerAnimNames.h"
#include "tillora/world/animals/AnimalLivestock.h"

namespace Tillora {

namespace {
constexpr float kCollectTime = 0.5f;   // seconds of the player's wait
}  // namespace

bool ActionCollectProductFill::CanDoAction(PlayerCharacterServices&, const ActionSlot&, SelectableServices* select) const {
    // The target is a pointer here and may be null, which counts as a refusal.
    if (!select || !select->HasGroup(merge_target.get())) return false;
    const AnimalLivestock* animal = AnimalLivestock::Of(select);
    return animal && animal->HasProduct();
}

void ActionCollectProductFill::DoAction(PlayerCharacterServices& character, const ActionSlot& slot,
                                        SelectableServices& select) const {
    AnimalLivestock* animal = AnimalLivestock::Of(&select);
    if (!animal || !select.HasGroup(merge_target.get())) return;
    character.TriggerAnim(PlayerAnimNames::Take(character), animal->transform().position(), 0);
    platform::Ref<AnimalLivestock> target = animal;
    // A copy, because the callback runs after this call has returned and the referenced slot may
    // no longer exist.
    const ActionSlot held = slot;
    character.TriggerAction(kCollectTime, [&character, target, held] {
        AnimalLivestock* a = target.get();
        // A slot emptied or moved during the wait spends nothing and collects nothing.
        if (!a || !ItemSlotEntry::Of(held)) return;
        // The unit leaves first, so a slot holding just one is already empty when the product
        // arrives.
        held.inventory->RemoveItemAt(held.index, 1);
        a->CollectProduct(character);
    });
}

}  // namespace Tillora
