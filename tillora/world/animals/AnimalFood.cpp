/*
 * Keeps a static list of the food components that are awake and answers which edible one is
 * nearest to a point. Awake enters a component and OnDestroy takes it out, so the raw pointers in
 * the list stay usable; EatFood passes the meal on to whichever siblings exist.
 */
#include "tillora/world/animals/AnimalFood.h"

#include <algorithm>

#include "tillora/world/items/Item.h"
#include "tillora/world/items/ItemStack.h"
#include "tillora/world/plants/Plant.h"

namespace Tillora {

std::vector<AnimalFood*> AnimalFood::food_list;

void AnimalFood::Declare(platform::Declaration<AnimalFood>& d) {
    d.Field("food_group", &AnimalFood::food_group).Operation("EatFood", &AnimalFood::EatFood);
}

void AnimalFood::Awake() {
    if (!listed) food_list.push_back(this);
    listed = true;
    item = GetComponent<Item>();
    stack = GetComponent<ItemStack>();
    plant = GetComponent<Plant>();
}

void AnimalFood::OnDestroy() {
    if (listed) std::erase(food_list, this);
    listed = false;
}

void AnimalFood::EatFood() {
    if (Item* i = item.get()) i->EatItem();
    if (ItemStack* s = stack.get()) s->RemoveItem(1);
    if (Plant* p = plant.get()) p->KillNoLoot();
}

bool AnimalFood::CanBeEaten() const {
    const ItemStack* s = stack.get();
    return !s || s->GetItemCount() > 0;
}

AnimalFood* AnimalFood::GetNearest(const GroupData* group, const platform::Vector3& pos, float range) {
    AnimalFood* nearest = nullptr;
    float bound = range;
    for (AnimalFood* food : food_list) {
        const GroupData* own = food->food_group.get();
        // Food is skipped only when both groups are set and differ; a missing group on either side
        // matches.
        if (group && own && own != group) continue;
        const float dist = platform::Vector3::Distance(food->transform().position(), pos);
        // The bound shrinks with each hit. With range 5 and food at 4, 3 and 3, the first at 3
        // wins; food at exactly 5 is out.
        if (dist < bound && food->CanBeEaten()) {
            bound = dist;
            nearest = food;
        }
    }
    return nearest;
}

AnimalFood* AnimalFood::GetNearest(const platform::Vector3& pos, float range) { return GetNearest(nullptr, pos, range); }

}  // namespace Tillora
