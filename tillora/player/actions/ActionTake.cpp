/*
 * Turns a world object back into an item in the player's inventory. DoAction tries the object as a
 * construction first and as a character only when that answers false. Each path works out the item
 * and its durability, and GiveBack makes the transfer and removes the object.
 */
#include "tillora/player/actions/ActionTake.h"

#include "tillora/core/actions/ActionRules.h"
#include "tillora/core/data/CharacterData.h"
#include "tillora/core/data/ConstructionData.h"
#include "tillora/core/data/ItemData.h"
#include "tillora/core/save/InventoryData.h"
#include "tillora/core/seams/PlayerInventoryServices.h"
#include "tillora/world/characters/Character.h"
#include "tillora/world/objects/Construction.h"
#include "tillora/world/selectable/Selectable.h"

namespace Tillora {

namespace {
// A saved wear this low is an empty record value, not a worn item.
constexpr float kLeastSavedDurability = 0.01f;
}  // namespace

void ActionTake::DoAction(PlayerCharacterServices& character, SelectableServices& select) const {
    auto* selectable = dynamic_cast<Selectable*>(&select);
    PlayerInventoryServices* inventory = PlayerInventories().Get(ActionRules::PlayerIdOf(character));
    // An object already on its way out was taken or killed: giving it again would copy the item.
    if (!selectable || !inventory || selectable->IsDestroyed()) return;
    if (!TakeConstruction(*inventory, *selectable)) TakeCharacter(*inventory, *selectable);
}

bool ActionTake::TakeConstruction(PlayerInventoryServices& inventory, Selectable& select) {
    const Construction* construction = select.GetComponent<Construction>();
    if (!construction || !construction->data) return false;
    const ItemData* item = construction->data->take_item_data.get();
    float durability = item ? item->durability : 0;
    // The item's own durability is the default and a saved one replaces it only above 0.01: a
    // record with 0 gives the default, one with 35 gives 35.
    if (auto record = construction->SaveData(); record && record->durability > kLeastSavedDurability)
        durability = record->durability;
    GiveBack(inventory, select, item, durability);
    // True even if GiveBack gave nothing: the answer is about the kind of object.
    return true;
}

bool ActionTake::TakeCharacter(PlayerInventoryServices& inventory, Selectable& select) {
    const Character* creature = select.GetComponent<Character>();
    const CharacterData* data = creature ? creature->data.get() : nullptr;
    if (!data) return false;
    const ItemData* item = data->take_item_data.get();
    // No saved wear is looked up for a creature, so it comes back with its item's own durability.
    GiveBack(inventory, select, item, item ? item->durability : 0);
    return true;
}

void ActionTake::GiveBack(PlayerInventoryServices& inventory, Selectable& select, const ItemData* item,
                          float durability) {
    InventoryData* target = item ? inventory.ValidInventory(*item, 1) : nullptr;
    if (!target) return;
    // Added before the object is destroyed, because the uid is read from it.
    target->AddItem(item->id, 1, durability, select.GetUID());
    select.Destroy(0);
}

}  // namespace Tillora
