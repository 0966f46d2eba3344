#pragma once
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/content/Declaration.h"
#include "platform/core/Ref.h"
#include "tillora/core/actions/SAction.h"
#include "tillora/ui/panels/UISlotPanel.h"
#include "tillora/ui/slots/ItemActionList.h"

namespace Tillora {

class ItemSlot;
class PlayerCharacterServices;
class PlayerControlsMouse;

// The item action list: opens on an item cell with one button per action that can be done with
// that cell now. Choosing one clears the player's selections and runs it on the cell.
class ActionSelectorUI : public UISlotPanel, public ItemActionList {
public:
    platform::Ref<platform::Animator> animator;   // on the list's object, found at creation
    platform::Ref<ItemSlot> slot;                 // the cell listed; still the last one once hidden
    platform::Ref<UISlotPanel> prev_panel;        // had the gamepad focus before the list took it

    static void Declare(platform::Declaration<ActionSelectorUI>& d) { d.Inherit<UISlotPanel>(); }

    void Show(ItemSlot* slot);
    void Hide(bool instant) override;
    using UIPanel::Show;
    void RefreshSelector();
    void OnClickAction(AssetRef<SAction> action);

    // The first player: the list serves player 0's interface.
    PlayerCharacterServices* GetPlayer() const;

    static ActionSelectorUI* Get(int player_id);
    static std::vector<ActionSelectorUI*> GetAll();

    void ShowActions(ItemSlot& cell) override { Show(&cell); }
    void HideActions(bool instant) override { Hide(instant); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Right clicks anywhere close the selector.
    platform::Ref<PlayerControlsMouse> right_click_source;
    int right_click_token = 0;
    void RunButton(UISlot* cell);

    bool registered = false;
    static std::vector<platform::Ref<ActionSelectorUI>> selector_list;
};

}  // namespace Tillora
