/*
 * Binds a string name to each of the world's component types listed here, then installs the hooks
 * through which code that knows interfaces alone can reach them. It is one straight run without
 * branches or a result: first the name table, then the nearest-group query, then the static
 * registrations of single classes, and last the craft object service. No component is created on
 * the way; the one object built here is the CraftableObjects instance. Nothing triggers this run
 * by itself, so the names and hooks exist once the function has been called.
 */
#include "tillora/world/WorldContent.h"

#include "platform/content/ComponentRegistry.h"
#include "tillora/core/seams/SelectableServices.h"
#include "tillora/world/animals/AnimalFood.h"
#include "tillora/world/animals/AnimalLivestock.h"
#include "tillora/world/animals/AnimalWild.h"
#include "tillora/world/animals/Lure.h"
#include "tillora/world/birds/Bird.h"
#include "tillora/world/animals/Pet.h"
#include "tillora/world/build/Buildable.h"
#include "tillora/world/characters/Character.h"
#include "tillora/world/destruct/Destructible.h"
#include "tillora/world/equip/EquipAttach.h"
#include "tillora/world/equip/EquipItem.h"
#include "tillora/world/effects/CameraFX.h"
#include "tillora/world/effects/ChestAnim.h"
#include "tillora/world/effects/FrameRate.h"
#include "tillora/world/effects/GrassCircle.h"
#include "tillora/world/effects/GrassMesh.h"
#include "tillora/world/effects/HideShowObject.h"
#include "tillora/world/effects/PlayAudioAnim.h"
#include "tillora/world/effects/SpawnFX.h"
#include "tillora/world/effects/SpriteShadow.h"
#include "tillora/world/effects/TransparentBehindFX.h"
#include "tillora/world/props/BonusAura.h"
#include "tillora/world/props/Door.h"
#include "tillora/world/props/Ladder.h"
#include "tillora/world/props/MixingPot.h"
#include "tillora/world/props/ReadObject.h"
#include "tillora/world/props/ShopNPC.h"
#include "tillora/world/regrowth/Regrowth.h"
#include "tillora/world/regrowth/Spawner.h"
#include "tillora/world/regrowth/WorldGenObject.h"
#include "tillora/world/regrowth/WorldRegrowth.h"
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
#include "tillora/world/traps/DigSpot.h"
#include "tillora/world/traps/Projectile.h"
#include "tillora/world/traps/Trap.h"
#include "tillora/world/stations/Firepit.h"
#include "tillora/world/stations/Furnace.h"
#include "tillora/world/stations/Storage.h"
#include "tillora/world/weather/ExitZone.h"
#include "tillora/world/weather/WeatherSystem.h"
#include "tillora/world/weather/Zone.h"

namespace Tillora {

void RegisterWorldContent() {
    // The string is independent of the C++ name beside it: renaming a class leaves the string as
    // it was, and a misspelt one still compiles. A new component needs its include above and a row
    // here. What its fields are called is stated elsewhere, in the class's own Declare, as
    // AnimalFood and AnimalLivestock do.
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
    // These two meet at run time without this table: AnimalFood components enter themselves in a
    // static list when they wake, and livestock searches that list.
    platform::ComponentRegistry::Register<AnimalLivestock>("AnimalLivestock");
    platform::ComponentRegistry::Register<AnimalFood>("AnimalFood");
    platform::ComponentRegistry::Register<Plant>("Plant");
    platform::ComponentRegistry::Register<Soil>("Soil");
    platform::ComponentRegistry::Register<Sprinkler>("Sprinkler");
    platform::ComponentRegistry::Register<AnimalWild>("AnimalWild");
    platform::ComponentRegistry::Register<Lure>("Lure");
    platform::ComponentRegistry::Register<Pet>("Pet");
    platform::ComponentRegistry::Register<DigSpot>("DigSpot");
    platform::ComponentRegistry::Register<Trap>("Trap");
    platform::ComponentRegistry::Register<Projectile>("Projectile");
    platform::ComponentRegistry::Register<ShopNPC>("ShopNPC");
    platform::ComponentRegistry::Register<Ladder>("Ladder");
    platform::ComponentRegistry::Register<Door>("Door");
    platform::ComponentRegistry::Register<MixingPot>("MixingPot");
    platform::ComponentRegistry::Register<ReadObject>("ReadObject");
    platform::ComponentRegistry::Register<BonusAura>("BonusAura");
    platform::ComponentRegistry::Register<Firepit>("Firepit");
    platform::ComponentRegistry::Register<Furnace>("Furnace");
    platform::ComponentRegistry::Register<Storage>("Storage");
    platform::ComponentRegistry::Register<EquipAttach>("EquipAttach");
    platform::ComponentRegistry::Register<EquipItem>("EquipItem");
    platform::ComponentRegistry::Register<Regrowth>("Regrowth");
    platform::ComponentRegistry::Register<Spawner>("Spawner");
    platform::ComponentRegistry::Register<WorldRegrowth>("WorldRegrowth");
    // The type sits in the nested namespace WorldGen, but its registered name leaves the namespace
    // out, so the string has to stay distinct from the other rows without that help.
    platform::ComponentRegistry::Register<WorldGen::WorldGenObject>("WorldGenObject");
    platform::ComponentRegistry::Register<WeatherSystem>("WeatherSystem");
    platform::ComponentRegistry::Register<ExitZone>("ExitZone");
    platform::ComponentRegistry::Register<Zone>("Zone");
    platform::ComponentRegistry::Register<GrassMesh>("GrassMesh");
    platform::ComponentRegistry::Register<GrassCircle>("GrassCircle");
    platform::ComponentRegistry::Register<ChestAnim>("ChestAnim");
    platform::ComponentRegistry::Register<HideShowObject>("HideShowObject");
    platform::ComponentRegistry::Register<TransparentBehindFX>("TransparentBehindFX");
    platform::ComponentRegistry::Register<CameraFX>("CameraFX");
    platform::ComponentRegistry::Register<FrameRate>("FrameRate");
    platform::ComponentRegistry::Register<PlayAudioAnim>("PlayAudioAnim");
    platform::ComponentRegistry::Register<SpawnFX>("SpawnFX");
    platform::ComponentRegistry::Register<SpriteShadow>("SpriteShadow");
    platform::ComponentRegistry::Register<Bird>("Bird");
    // The lambda captures nothing, so it holds no object that could go away before it is called.
    // The spelled-out return type turns the Selectable pointer into its SelectableServices
    // interface here, where the full class is included; otherwise the lambda's type would name
    // Selectable.
    SetNearestGroupQuery([](const GroupData* group, const platform::Vector3& pos, float range) -> SelectableServices* {
        return Selectable::GetNearestGroup(group, pos, range);
    });
    // These are static calls, so each class supplies its own hook and no instance is needed to
    // make them. They come on top of the rows above: Item, for example, has a row for its name and
    // a call here for its kind, and the compiler reports neither if it is left out.
    Spawnable::RegisterRestore();
    Construction::RegisterKind();
    Character::RegisterKind();
    Item::RegisterKind();
    Plant::RegisterKind();
    Regrowth::RegisterListener();
    // A function-local static lives until the program ends, so the pointer handed over below stays
    // valid after this function returns; an ordinary local would leave it dangling. A second call
    // would reuse this same object, while the registrations above would run again.
    static CraftableObjects craftable_objects;
    SetCraftObjects(&craftable_objects);
}

}  // namespace Tillora
