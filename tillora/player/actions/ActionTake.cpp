#include "tillora/player/actions/ActionTake.h"

#include "tillora/core/actions/ActionRules.h"
#include "tillora/core/data/ItemData.h"
#include "tillora/core/save/InventoryData.h"
#include "tillora/core/seams/PlayerInventoryServices.h"
#include "tillora/world/characters/Character.h"
#include "tillora/world/selectable/Selectable.h"

namespace Tillora {

namespace {

// One unit into the inventory that can take it, with the object's uid; then the object goes.
// Without such an inventory, or without an item to give, nothing happens.
bool GiveBack(PlayerCharacterServices& character, Selectable& select, const ItemData* item, float durability) {
    PlayerInventoryServices* inventories = PlayerInventories().Get(ActionRules::PlayerIdOf(character));
    InventoryData* inventory = item && inventories ? inventories->ValidInventory(*item, 1) : nullptr;
    if (!inventory) return false;
    inventory->AddItem(item->id, 1, durability, select.GetUID());
    select.Destroy(0);
    return true;
}

}  // namespace

void ActionTake::DoAction(PlayerCharacterServices& character, SelectableServices& select) const {
    auto* selectable = dynamic_cast<Selectable*>(&select);
    if (!selectable) return;
    TakeCharacter(character, *selectable);
}

bool ActionTake::TakeCharacter(PlayerCharacterServices& character, Selectable& select) {
    const Character* creature = select.GetComponent<Character>();
    const CharacterData* data = creature ? creature->data.get() : nullptr;
    if (!data) return false;
    const ItemData* item = data->take_item_data.get();
    return GiveBack(character, select, item, item ? item->durability : 0);
}

}  // namespace Tillora
