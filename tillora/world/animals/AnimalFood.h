#pragma once
#include <vector>

#include "platform/content/Declaration.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "tillora/core/data/AssetTypes.h"
#include "tillora/core/data/GroupData.h"

namespace Tillora {

class Item;
class ItemStack;
class Plant;

// Marks an item on the ground, a stack or a plant as food that livestock of its group eat.
class AnimalFood : public platform::Behaviour {
public:
    AssetRef<GroupData> food_group;   // may be none: every animal eats it

    // ---- run-time state: the siblings, each possibly missing
    platform::Ref<Item> item;
    platform::Ref<ItemStack> stack;
    platform::Ref<Plant> plant;

    void EatFood();
    bool CanBeEaten() const;   // a stack must hold an item

    // The nearest edible food below `range`; an empty group accepts any food. None when none.
    static AnimalFood* GetNearest(const GroupData* group, const platform::Vector3& pos, float range);
    static AnimalFood* GetNearest(const platform::Vector3& pos, float range);
    static const std::vector<AnimalFood*>& GetAll() { return food_list; }

    static void Declare(platform::Declaration<AnimalFood>& d);

    void Awake() override;
    void OnDestroy() override;

private:
    bool listed = false;
    static std::vector<AnimalFood*> food_list;
};

}  // namespace Tillora
