#include "tillora/world/WorldContent.h"

#include "platform/content/ComponentRegistry.h"
#include "tillora/core/seams/SelectableServices.h"
#include "tillora/world/build/Buildable.h"
#include "tillora/world/characters/Character.h"
#include "tillora/world/destruct/Destructible.h"
#include "tillora/world/items/GoldCoin.h"
#include "tillora/world/items/Item.h"
#include "tillora/world/items/ItemProvider.h"
#include "tillora/world/items/ItemStack.h"
#include "tillora/world/objects/CraftableObjects.h"
#include "tillora/world/objects/Construction.h"
#include "tillora/world/objects/CraftStation.h"
#include "tillora/world/objects/Spawnable.h"
#include "tillora/world/plants/Plant.h"
#include "tillora/world/plants/Soil.h"
#include "tillora/world/plants/Sprinkler.h"
#include "tillora/world/selectable/Selectable.h"
#include "tillora/world/selectable/TooltipTarget.h"
#include "tillora/world/stations/Firepit.h"
#include "tillora/world/stations/Furnace.h"
#include "tillora/world/stations/Storage.h"

namespace Tillora {

void RegisterWorldContent() {
    platform::ComponentRegistry::Register<Selectable>("Selectable");
    platform::ComponentRegistry::Register<TooltipTarget>("TooltipTarget");
    platform::ComponentRegistry::Register<Destructible>("Destructible");
    platform::ComponentRegistry::Register<Spawnable>("Spawnable");
    platform::ComponentRegistry::Register<Construction>("Construction");
    platform::ComponentRegistry::Register<CraftStation>("CraftStation");
    platform::ComponentRegistry::Register<Buildable>("Buildable");
    platform::ComponentRegistry::Register<Character>("Character");
    platform::ComponentRegistry::Register<Item>("Item");
    platform::ComponentRegistry::Register<GoldCoin>("GoldCoin");
    platform::ComponentRegistry::Register<ItemProvider>("ItemProvider");
    platform::ComponentRegistry::Register<ItemStack>("ItemStack");
    platform::ComponentRegistry::Register<Plant>("Plant");
    platform::ComponentRegistry::Register<Soil>("Soil");
    platform::ComponentRegistry::Register<Sprinkler>("Sprinkler");
    platform::ComponentRegistry::Register<Firepit>("Firepit");
    platform::ComponentRegistry::Register<Furnace>("Furnace");
    platform::ComponentRegistry::Register<Storage>("Storage");
    SetNearestGroupQuery([](const GroupData* group, const platform::Vector3& pos, float range) -> SelectableServices* {
        return Selectable::GetNearestGroup(group, pos, range);
    });
    Spawnable::RegisterRestore();
    Construction::RegisterKind();
    Character::RegisterKind();
    Item::RegisterKind();
    Plant::RegisterKind();
    static CraftableObjects craftable_objects;
    SetCraftObjects(&craftable_objects);
}

}  // namespace Tillora
