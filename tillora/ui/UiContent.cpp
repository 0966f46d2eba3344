/*
 * Makes the interface's classes available under string names and connects the interface to game
 * events. Panels, slots and effects go to the component registry, and the two reading actions go
 * to the data asset registry. ActionProgress and ItemFeedback add setup steps of their own, and a
 * game-over listener comes last. One static flag covers the whole sequence, so the entry point can
 * be called again without effect.
 */
#include "tillora/ui/UiContent.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/DataAssetKinds.h"
#include "tillora/core/seams/GameEvents.h"
#include "tillora/ui/actions/ActionRead.h"
#include "tillora/ui/actions/ActionReadImage.h"
#include "tillora/ui/fx/ItemDragFX.h"
#include "tillora/ui/fx/ItemFeedback.h"
#include "tillora/ui/fx/ItemMergeFX.h"
#include "tillora/ui/fx/ItemSelectedFX.h"
#include "tillora/ui/fx/ItemTakeFX.h"
#include "tillora/ui/craft/CategorySlot.h"
#include "tillora/ui/craft/CraftInfoPanel.h"
#include "tillora/ui/craft/CraftPanel.h"
#include "tillora/ui/craft/CraftSubPanel.h"
#include "tillora/ui/hub/TheUI.h"
#include "tillora/ui/hud/AttributeBar.h"
#include "tillora/ui/hud/JoystickMobile.h"
#include "tillora/ui/hud/PlayerUI.h"
#include "tillora/ui/hud/ProgressBar.h"
#include "tillora/ui/hud/TimeClockUI.h"
#include "tillora/ui/keys/KeyControlsUI.h"
#include "tillora/ui/keys/MenuButton.h"
#include "tillora/ui/panels/BlackPanel.h"
#include "tillora/ui/panels/GameOverPanel.h"
#include "tillora/ui/panels/PausePanel.h"
#include "tillora/ui/panels/ReadPanel.h"
#include "tillora/ui/panels/SaveNameField.h"
#include "tillora/ui/panels/UIPanel.h"
#include "tillora/ui/panels/UISlot.h"
#include "tillora/ui/panels/UISlotPanel.h"
#include "tillora/ui/selectors/ActionSelector.h"
#include "tillora/ui/selectors/ActionSelectorButton.h"
#include "tillora/ui/selectors/ActionSelectorUI.h"
#include "tillora/ui/shop/ShopPanel.h"
#include "tillora/ui/shop/ShopSlot.h"
#include "tillora/ui/slots/BagPanel.h"
#include "tillora/ui/slots/EquipPanel.h"
#include "tillora/ui/slots/EquipSlotUI.h"
#include "tillora/ui/slots/InventoryPanel.h"
#include "tillora/ui/slots/ItemSlot.h"
#include "tillora/ui/slots/ItemSlotPanel.h"
#include "tillora/ui/slots/MixingPanel.h"
#include "tillora/ui/slots/StoragePanel.h"
#include "tillora/ui/widgets/ActionProgress.h"
#include "tillora/ui/widgets/HPBar.h"
#include "tillora/ui/widgets/TooltipUI.h"

namespace Tillora {

// The flag is set before the work starts, so a nested call also returns at once. Without it, a
// second call would add another game-over listener and the panel would be asked to show twice for
// one event.
void RegisterUiContent() {
    static bool done = false;
    if (done) return;
    done = true;
    // Each string equals its class name. Content refers to a component by that string, so a
    // renamed class must keep its old string or the content must change with it. Base types such
    // as UIPanel and UISlot are registered beside the types derived from them.
    platform::ComponentRegistry::Register<UIPanel>("UIPanel");
    platform::ComponentRegistry::Register<UISlotPanel>("UISlotPanel");
    platform::ComponentRegistry::Register<UISlot>("UISlot");
    platform::ComponentRegistry::Register<TheUI>("TheUI");
    platform::ComponentRegistry::Register<PausePanel>("PausePanel");
    platform::ComponentRegistry::Register<GameOverPanel>("GameOverPanel");
    // The reading actions find these panels by number: 0 for text and 1 for pictures.
    platform::ComponentRegistry::Register<ReadPanel>("ReadPanel");
    platform::ComponentRegistry::Register<BlackPanel>("BlackPanel");
    platform::ComponentRegistry::Register<SaveNameField>("SaveNameField");
    platform::ComponentRegistry::Register<ActionSelectorButton>("ActionSelectorButton");
    platform::ComponentRegistry::Register<ActionSelector>("ActionSelector");
    platform::ComponentRegistry::Register<ActionSelectorUI>("ActionSelectorUI");
    platform::ComponentRegistry::Register<TooltipUI>("TooltipUI");
    platform::ComponentRegistry::Register<HPBar>("HPBar");
    platform::ComponentRegistry::Register<ActionProgress>("ActionProgress");
    // ActionProgress needs this second step besides its component entry; placed here, it shares
    // the run-once guard.
    ActionProgress::RegisterFactory();
    // CraftInfoPanel also uses this cell type, for the recipe itself and for each entry of its
    // cost.
    platform::ComponentRegistry::Register<ItemSlot>("ItemSlot");
    platform::ComponentRegistry::Register<EquipSlotUI>("EquipSlotUI");
    platform::ComponentRegistry::Register<ItemSlotPanel>("ItemSlotPanel");
    platform::ComponentRegistry::Register<InventoryPanel>("InventoryPanel");
    platform::ComponentRegistry::Register<EquipPanel>("EquipPanel");
    platform::ComponentRegistry::Register<BagPanel>("BagPanel");
    platform::ComponentRegistry::Register<StoragePanel>("StoragePanel");
    platform::ComponentRegistry::Register<MixingPanel>("MixingPanel");
    platform::ComponentRegistry::Register<ShopSlot>("ShopSlot");
    platform::ComponentRegistry::Register<ShopPanel>("ShopPanel");
    // The craft panels work as a set. CategorySlot is the cell type CraftPanel expects, and it
    // logs an error for other cells. CraftPanel in turn looks up the sub panel and the info panel
    // by player id.
    platform::ComponentRegistry::Register<CategorySlot>("CategorySlot");
    platform::ComponentRegistry::Register<CraftPanel>("CraftPanel");
    platform::ComponentRegistry::Register<CraftSubPanel>("CraftSubPanel");
    platform::ComponentRegistry::Register<CraftInfoPanel>("CraftInfoPanel");
    // CraftPanel and CraftInfoPanel search their parents for this component to learn which player
    // they serve, so they belong beneath it in the scene.
    platform::ComponentRegistry::Register<PlayerUI>("PlayerUI");
    platform::ComponentRegistry::Register<ProgressBar>("ProgressBar");
    platform::ComponentRegistry::Register<AttributeBar>("AttributeBar");
    platform::ComponentRegistry::Register<TimeClockUI>("TimeClockUI");
    platform::ComponentRegistry::Register<JoystickMobile>("JoystickMobile");
    platform::ComponentRegistry::Register<KeyControlsUI>("KeyControlsUI");
    platform::ComponentRegistry::Register<MenuButton>("MenuButton");
    platform::ComponentRegistry::Register<ItemTakeFX>("ItemTakeFX");
    platform::ComponentRegistry::Register<ItemDragFX>("ItemDragFX");
    platform::ComponentRegistry::Register<ItemSelectedFX>("ItemSelectedFX");
    platform::ComponentRegistry::Register<ItemMergeFX>("ItemMergeFX");
    ItemFeedback::Install();
    // Actions are data assets and not scene components, hence the separate registry; a new reading
    // action needs an entry here.
    platform::DataAssetKinds::Register<ActionRead>("ActionRead");
    platform::DataAssetKinds::Register<ActionReadImage>("ActionReadImage");
    // The event outlives scenes: one listener, which finds the scene's hub when it fires.
    GameEvents::GameOver().AddListener([] {
        // The hub is looked up at each event and not captured, so the listener holds no pointer to
        // a hub of an unloaded scene. Without a hub the event does nothing.
        if (TheUI* hub = TheUI::Get()) hub->ShowGameOver();
    });
}

}  // namespace Tillora
