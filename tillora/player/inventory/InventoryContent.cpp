/*
 * Registers the player's inventory component and its item action assets by name with the
 * platform's registries, so that content can refer to them.
 */
#include "tillora/player/inventory/InventoryContent.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/DataAssetKinds.h"
#include "tillora/player/actions/ActionCut.h"
#include "tillora/player/actions/ActionDrop.h"
#include "tillora/player/actions/ActionGoldCoin.h"
#include "tillora/player/actions/ActionLearn.h"
#include "tillora/player/actions/ActionOpen.h"
#include "tillora/player/actions/ActionSplit.h"
#include "tillora/player/inventory/PlayerCharacterInventory.h"

namespace Tillora {

void RegisterInventoryContent() {
    platform::ComponentRegistry::Register<PlayerCharacterInventory>("PlayerCharacterInventory");
    using platform::DataAssetKinds;
    // The string is the key, not the C++ type: content written with one of these names stops
    // matching when the string changes, while renaming only the class leaves it valid.
    DataAssetKinds::Register<ActionDrop>("ActionDrop");
    DataAssetKinds::Register<ActionGoldCoin>("ActionGoldCoin");
    DataAssetKinds::Register<ActionLearn>("ActionLearn");
    DataAssetKinds::Register<ActionOpen>("ActionOpen");
    DataAssetKinds::Register<ActionSplit>("ActionSplit");
    DataAssetKinds::Register<ActionCut>("ActionCut");
}

}  // namespace Tillora
