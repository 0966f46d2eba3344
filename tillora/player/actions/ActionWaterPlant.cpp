/*
 * Waters in two stages. DoAction checks the target and the water item, plays the animation and
 * starts a timed wait; the callback then looks both up again, spends the water, waters the object
 * and pays the energy. The equipment is read afresh at each stage, because it may change during
 * the wait.
 */
#include "tillora/player/actions/ActionWaterPlant.h"

#include "tillora/core/actions/ActionRules.h"
#include "tillora/core/data/ItemData.h"
#include "tillora/core/save/InventoryData.h"
#include "tillora/core/seams/PlayerCharacterServices.h"
#include "tillora/core/seams/PlayerInventoryServices.h"
#include "tillora/player/actions/PlayerAnimNames.h"
#include "tillora/world/plants/Plant.h"
#include "tillora/world/plants/Soil.h"
#include "tillora/world/selectable/Selectable.h"

namespace Tillora {

namespace {
constexpr float kWaterTime = 1;   // seconds of the player's progress wait

std::shared_ptr<InventoryData> EquipmentOf(const PlayerCharacterServices& character) {
    return InventoryData::GetEquip(InventoryType::Equipment, ActionRules::PlayerIdOf(character));
}

// Gives the scene object, not a component, so that one reference serves an object with a Plant, a
// Soil or both.
platform::SceneObject* TargetOf(SelectableServices& select) {
    auto* selectable = dynamic_cast<Selectable*>(&select);
    if (!selectable || !(selectable->GetComponent<Plant>() || selectable->GetComponent<Soil>())) return nullptr;
    return &selectable->gameObject();
}
}  // namespace

bool ActionWaterPlant::CanDoAction(PlayerCharacterServices& character, SelectableServices& select) const {
    if (!ActionRules::HasEnergy(character, energy) || !TargetOf(select)) return false;
    auto equipment = EquipmentOf(character);
    return equipment && equipment->CountItemInGroup(required_item.get()) > 0;
}

void ActionWaterPlant::DoAction(PlayerCharacterServices& character, SelectableServices& select) const {
    platform::SceneObject* object = TargetOf(select);
    auto equipment = EquipmentOf(character);
    auto water = equipment ? equipment->GetFirstItemInGroup(required_item.get()) : nullptr;
    if (!object || !water || !ItemData::Get(water->item_id)) return;
    character.TriggerAnim(PlayerAnimNames::Water(character), object->transform().position(), 1);
    // A Ref, not a plain pointer: the object may be destroyed during the wait, and the callback
    // then finds null and spends nothing.
    platform::Ref<platform::SceneObject> target = object;
    character.TriggerProgressAction(kWaterTime, [this, &character, target] {
        platform::SceneObject* o = target.get();
        // Spent when the watering really happens, so a cancelled wait keeps the water.
        if (!o || !SpendWater(character)) return;
        // Two separate tests, so an object with both components has both watered for one use of
        // water.
        if (Plant* plant = o->GetComponent<Plant>()) plant->Water();
        if (Soil* soil = o->GetComponent<Soil>()) soil->Water();
        ActionRules::PayEnergy(character, energy);
    });
}

bool ActionWaterPlant::SpendWater(PlayerCharacterServices& character) const {
    auto equipment = EquipmentOf(character);
    auto water = equipment ? equipment->GetFirstItemInGroup(required_item.get()) : nullptr;
    const ItemData* item = water ? ItemData::Get(water->item_id) : nullptr;
    // Left before anything is changed, so a missing item or an unknown id costs neither water nor
    // energy.
    if (!item) return false;
    // An item that counts its uses loses one, so a durability of 10 becomes 9. An item of another
    // durability type is used up whole and leaves its equip slot.
    if (item->durability_type == DurabilityType::UsageCount) {
        water->durability -= 1;
    } else if (PlayerInventoryServices* inventory = PlayerInventories().Get(ActionRules::PlayerIdOf(character))) {
        inventory->RemoveEquipItem(item->equip_slot);
    }
    return true;
}

}  // namespace Tillora
