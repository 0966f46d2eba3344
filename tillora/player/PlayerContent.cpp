/*
 * Binds the player's component and action classes to the text names that content uses for them.
 * One function does it in a single pass: components go to ComponentRegistry, actions that are data
 * assets go to DataAssetKinds, and two calls at the end bring in the inventory and combat types.
 * The function keeps no state of its own, and its effect is what the registries hold afterwards,
 * so it has to run before content that uses these names is loaded.
 */
#include "tillora/player/PlayerContent.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/DataAssetKinds.h"
#include "tillora/player/actions/ActionAddFuel.h"
#include "tillora/player/actions/ActionAttack.h"
#include "tillora/player/actions/ActionBuild.h"
#include "tillora/player/actions/ActionCollectProduct.h"
#include "tillora/player/actions/ActionCollectProductFill.h"
#include "tillora/player/actions/ActionCook.h"
#include "tillora/player/actions/ActionCutPlant.h"
#include "tillora/player/actions/ActionDig.h"
#include "tillora/player/actions/ActionDigAuto.h"
#include "tillora/player/actions/ActionDestroy.h"
#include "tillora/player/actions/ActionEquip.h"
#include "tillora/player/actions/ActionDrinkPond.h"
#include "tillora/player/actions/ActionEat.h"
#include "tillora/player/actions/ActionFill.h"
#include "tillora/player/actions/ActionFillProvider.h"
#include "tillora/player/actions/ActionFish.h"
#include "tillora/player/actions/ActionFurnace.h"
#include "tillora/player/actions/ActionHarvest.h"
#include "tillora/player/actions/ActionHoe.h"
#include "tillora/player/actions/ActionItemStack.h"
#include "tillora/player/actions/ActionPetFollow.h"
#include "tillora/player/actions/ActionPetStay.h"
#include "tillora/player/actions/ActionPetTame.h"
#include "tillora/player/actions/ActionPlant.h"
#include "tillora/player/actions/ActionRide.h"
#include "tillora/player/actions/ActionScene.h"
#include "tillora/player/actions/ActionSetTrap.h"
#include "tillora/player/actions/ActionShop.h"
#include "tillora/player/actions/ActionStorage.h"
#include "tillora/player/actions/ActionSleep.h"
#include "tillora/player/actions/ActionSleepDay.h"
#include "tillora/player/actions/ActionTake.h"
#include "tillora/player/actions/ActionWaterPlant.h"
#include "tillora/player/anim/ItemAnimFX.h"
#include "tillora/player/anim/PlayerCharacterAnim.h"
#include "tillora/player/attributes/PlayerCharacterAttribute.h"
#include "tillora/player/audio/TheAudio.h"
#include "tillora/player/camera/TheCamera.h"
#include "tillora/player/character/PlayerCharacter.h"
#include "tillora/player/character/PlayerCharacterJump.h"
#include "tillora/player/combat/CombatContent.h"
#include "tillora/player/controls/PlayerControls.h"
#include "tillora/player/controls/PlayerControlsGamepad.h"
#include "tillora/player/controls/PlayerControlsMouse.h"
#include "tillora/player/craft/PlayerCharacterCraft.h"
#include "tillora/player/climb/PlayerCharacterClimb.h"
#include "tillora/player/controls/PlayerControls.h"
#include "tillora/player/controls/PlayerControlsGamepad.h"
#include "tillora/player/controls/PlayerControlsMouse.h"
#include "tillora/player/hoe/PlayerCharacterHoe.h"
#include "tillora/player/inventory/InventoryContent.h"
#include "tillora/player/swim/PlayerCharacterSwim.h"
#include "tillora/player/ride/AnimalRide.h"
#include "tillora/player/ride/PlayerCharacterRide.h"

namespace Tillora {

// A new type needs its header among the includes, since the class is a template argument, and one
// line here in the registry that fits it. The string is the link to content: renaming a class but
// keeping its string leaves scenes and assets readable, while changing the string cuts off those
// that still use the old one.
void RegisterPlayerContent() {
    platform::ComponentRegistry::Register<PlayerCharacter>("PlayerCharacter");
    platform::ComponentRegistry::Register<PlayerCharacterJump>("PlayerCharacterJump");
    platform::ComponentRegistry::Register<PlayerCharacterCraft>("PlayerCharacterCraft");
    platform::ComponentRegistry::Register<PlayerCharacterHoe>("PlayerCharacterHoe");
    platform::ComponentRegistry::Register<PlayerCharacterClimb>("PlayerCharacterClimb");
    platform::ComponentRegistry::Register<PlayerCharacterSwim>("PlayerCharacterSwim");
    platform::ComponentRegistry::Register<PlayerControls>("PlayerControls");
    platform::ComponentRegistry::Register<PlayerControlsGamepad>("PlayerControlsGamepad");
    platform::ComponentRegistry::Register<PlayerControlsMouse>("PlayerControlsMouse");
    platform::ComponentRegistry::Register<TheCamera>("TheCamera");
    platform::ComponentRegistry::Register<TheAudio>("TheAudio");
    platform::ComponentRegistry::Register<PlayerCharacterAttribute>("PlayerCharacterAttribute");
    platform::ComponentRegistry::Register<PlayerCharacterAnim>("PlayerCharacterAnim");
    platform::ComponentRegistry::Register<ItemAnimFX>("ItemAnimFX");
    // From here the entries are mostly data assets, which go to the other registry. ActionCook,
    // for one, holds only settings and has a const DoAction, so what belongs to a single use
    // travels in the arguments and in the values its wait callback captures.
    platform::DataAssetKinds::Register<ActionSleep>("ActionSleep");
    platform::DataAssetKinds::Register<ActionSleepDay>("ActionSleepDay");
    platform::DataAssetKinds::Register<ActionScene>("ActionScene");
    platform::DataAssetKinds::Register<ActionShop>("ActionShop");
    platform::DataAssetKinds::Register<ActionStorage>("ActionStorage");
    // Both this and ActionDestroy end at a Destructible, but by different routes: ActionAttack
    // hands it to the player's own Attack, while ActionDestroy sets a timed kill on the target
    // itself.
    platform::DataAssetKinds::Register<ActionAttack>("ActionAttack");
    platform::DataAssetKinds::Register<ActionDestroy>("ActionDestroy");
    platform::DataAssetKinds::Register<ActionTake>("ActionTake");
    platform::DataAssetKinds::Register<ActionFill>("ActionFill");
    platform::DataAssetKinds::Register<ActionFillProvider>("ActionFillProvider");
    // ActionAddFuel spends its item at once, whereas ActionCook spends it only when its progress
    // wait ends.
    platform::DataAssetKinds::Register<ActionAddFuel>("ActionAddFuel");
    platform::DataAssetKinds::Register<ActionCook>("ActionCook");
    platform::DataAssetKinds::Register<ActionFurnace>("ActionFurnace");
    platform::DataAssetKinds::Register<ActionItemStack>("ActionItemStack");
    platform::DataAssetKinds::Register<ActionHarvest>("ActionHarvest");
    platform::DataAssetKinds::Register<ActionCutPlant>("ActionCutPlant");
    platform::DataAssetKinds::Register<ActionBuild>("ActionBuild");
    platform::DataAssetKinds::Register<ActionPlant>("ActionPlant");
    platform::DataAssetKinds::Register<ActionWaterPlant>("ActionWaterPlant");
    // The plain kind needs just the animal; the Fill kind also spends one unit of the acting slot.
    // One name begins with the other, so an asset has to give the full string.
    platform::DataAssetKinds::Register<ActionCollectProduct>("ActionCollectProduct");
    platform::DataAssetKinds::Register<ActionCollectProductFill>("ActionCollectProductFill");
    platform::DataAssetKinds::Register<ActionEquip>("ActionEquip");
    platform::DataAssetKinds::Register<ActionEat>("ActionEat");
    platform::DataAssetKinds::Register<ActionDrinkPond>("ActionDrinkPond");
    platform::DataAssetKinds::Register<ActionHoe>("ActionHoe");
    // ActionDig starts from an equipment slot and searches around the character; ActionDigAuto
    // starts from the spot being used and looks for the tool itself.
    platform::DataAssetKinds::Register<ActionDig>("ActionDig");
    platform::DataAssetKinds::Register<ActionDigAuto>("ActionDigAuto");
    platform::DataAssetKinds::Register<ActionFish>("ActionFish");
    platform::DataAssetKinds::Register<ActionSetTrap>("ActionSetTrap");
    // Riding needs both registries, two components here and one action after them, so check the
    // registry on each line when adding to this group.
    platform::ComponentRegistry::Register<AnimalRide>("AnimalRide");
    platform::ComponentRegistry::Register<PlayerCharacterRide>("PlayerCharacterRide");
    platform::DataAssetKinds::Register<ActionRide>("ActionRide");
    platform::DataAssetKinds::Register<ActionPetFollow>("ActionPetFollow");
    platform::DataAssetKinds::Register<ActionPetStay>("ActionPetStay");
    platform::DataAssetKinds::Register<ActionPetTame>("ActionPetTame");
    // Inventory and combat keep their own lists behind these calls, so a new type of either area
    // belongs there.
    RegisterInventoryContent();
    RegisterCombatContent();
}

}  // namespace Tillora
