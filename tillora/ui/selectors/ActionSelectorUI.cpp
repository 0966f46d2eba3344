/*
 * Lists what can be done with an item cell and runs the chosen action on it. Show stores the cell,
 * fills the buttons from its item's actions and places the list over it; a click or an accept
 * press then goes through RunButton to OnClickAction, which hides the list before acting. In
 * gamepad play, Update takes the focus while the list is visible and remembers the panel that had
 * it, so accepting can give it back. Awake enters the list in two registries, and OnDestroy takes
 * it out again.
 */
#include "tillora/ui/selectors/ActionSelectorUI.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "tillora/core/actions/ActionRules.h"
#include "tillora/core/data/ItemData.h"
#include "tillora/core/seams/PlayerCharacterServices.h"
#include "tillora/player/controls/PlayerControls.h"
#include "tillora/player/controls/PlayerControlsMouse.h"
#include "tillora/core/seams/PlayerInterfaceServices.h"
#include "tillora/ui/selectors/ActionSelectorButton.h"
#include "tillora/ui/slots/ItemSlot.h"
#include "tillora/ui/slots/ItemSlotPanel.h"

namespace Tillora {

std::vector<platform::Ref<ActionSelectorUI>> ActionSelectorUI::selector_list;

namespace {
constexpr int kListPlayerId = 0;
}  // namespace

// ---- lifecycle

void ActionSelectorUI::Awake() {
    UISlotPanel::Awake();
    animator = GetComponent<platform::Animator>();
    selector_list.emplace_back(this);
    ItemActionLists().Add(kListPlayerId, *this);
    registered = true;
    // The list starts switched off, and Show switches it on again.
    gameObject().SetActive(false);
}

void ActionSelectorUI::Start() {
    UISlotPanel::Start();
    onClickSlot.Add([this](UISlot* cell) { RunButton(cell); });
    // Unlike a mouse click, an accept press also returns the focus to the panel Update took it
    // from. That panel may be gone by now, so it is checked first.
    onPressAccept.Add([this](UISlot* cell) {
        RunButton(cell);
        UISlotPanel::UnfocusAll();
        if (UISlotPanel* prev = prev_panel.get()) prev->Focus();
    });
    auto cancel = [this](UISlot*) {
        ItemSlotPanel::CancelSelectionAll();
        Hide(false);
    };
    onPressCancel.Add(cancel);
    if (PlayerControlsMouse* mouse = PlayerControlsMouse::Get()) {
        right_click_source = mouse;
        // The handler holds a bare pointer to this list, so it has to be removed before the list
        // goes away. The source and token are kept for OnDestroy to do that.
        right_click_token = mouse->onRightClick.Add([this](platform::Vector3) { Hide(false); });
    }
    onPressUse.Add(cancel);
}

void ActionSelectorUI::Update() {
    UISlotPanel::Update();
    if (!visible || !PlayerControls::IsAnyGamePad()) return;
    UISlotPanel* focused = UISlotPanel::GetFocusedPanel();
    // Without this return, the next frame would store the list itself as prev_panel and lose the
    // panel to go back to.
    if (focused == this) return;
    prev_panel = focused;
    Focus();
}

void ActionSelectorUI::OnDestroy() {
    UISlotPanel::OnDestroy();
    if (PlayerControlsMouse* mouse = right_click_source.get()) mouse->onRightClick.Remove(right_click_token);
    // References to lists that are already gone are swept out along with this one.
    std::erase_if(selector_list, [this](const platform::Ref<ActionSelectorUI>& s) { return !s || s.get() == this; });
    if (registered) ItemActionLists().Remove(*this);
    registered = false;
}

// ---- show and hide

void ActionSelectorUI::Show(ItemSlot* cell) {
    if (!cell || !GetPlayer()) return;
    // Asking again for the cell already shown changes nothing, so the buttons are not refilled and
    // the animation does not restart.
    if (visible && slot.get() == cell) return;
    slot = cell;
    // Relies on slot being set just above, and has to come before the active buttons are counted
    // below.
    RefreshSelector();
    transform().SetPosition(cell->transform().position());
    gameObject().SetActive(true);
    if (platform::Animator* a = animator.get()) {
        a->Rebind();
        // "Solo" is true when exactly one button was filled: one possible action gives true, none
        // or two give false.
        if (a->HasParameter("Solo")) a->SetBool("Solo", CountActiveSlots() == 1);
    }
    selection_index = 0;
    UISlotPanel::Show(false);
}

void ActionSelectorUI::Hide(bool instant) {
    // A list already hidden returns here, so the "Hide" trigger is not set a second time.
    if (!visible) return;
    UISlotPanel::Hide(instant);
    if (platform::Animator* a = animator.get(); a && a->HasParameter("Hide")) a->SetTrigger("Hide");
}

void ActionSelectorUI::RefreshSelector() {
    PlayerCharacterServices* player = GetPlayer();
    const ItemSlot* cell = slot.get();
    const ItemData* item = cell ? cell->GetItem() : nullptr;
    static const std::vector<AssetRef<SAction>> none;
    // An empty cell passes the empty list, which leaves Fill with nothing to do but hide the
    // buttons.
    ActionSelectorButton::Fill(ActionSelectorButton::ButtonsOf(slots, gameObject().name), item ? item->actions : none,
                               [player, cell](const SAction& action) {
                                   return player && cell && action.CanDoAction(*player, cell->AsActionSlot());
                               });
}

void ActionSelectorUI::RunButton(UISlot* cell) {
    auto* button = dynamic_cast<ActionSelectorButton*>(cell);
    // A cell that is not an action button yields a null action, which OnClickAction ignores.
    OnClickAction(button ? button->action : nullptr);
}

// The action is taken by value, so this call keeps its own reference even if the button is
// refilled meanwhile.
void ActionSelectorUI::OnClickAction(AssetRef<SAction> action) {
    if (!visible) return;
    PlayerCharacterServices* player = GetPlayer();
    ItemSlot* cell = slot.get();
    if (!action || !player || !cell) return;
    if (PlayerInterfaceServices* ui = PlayerInterfaces().Get(ActionRules::PlayerIdOf(*player))) ui->CancelSelection();
    Hide(false);
    const ActionSlot target = cell->AsActionSlot();
    // The buttons were filled when the list opened and the selection has just been cancelled, so
    // the action is checked again against the cell as it is now.
    if (action->CanDoAction(*player, target)) action->DoAction(*player, target);
}

// ---- queries

PlayerCharacterServices* ActionSelectorUI::GetPlayer() const { return PlayerCharacters().First(); }

ActionSelectorUI* ActionSelectorUI::Get(int player_id) {
    for (ActionSelectorUI* list : GetAll()) {
        PlayerCharacterServices* player = list->GetPlayer();
        // Each list answers with the same first player, so this returns the first live list if
        // that player has the id, and null for any other id.
        if (player && ActionRules::PlayerIdOf(*player) == player_id) return list;
    }
    return nullptr;
}

std::vector<ActionSelectorUI*> ActionSelectorUI::GetAll() {
    std::vector<ActionSelectorUI*> all;
    for (const platform::Ref<ActionSelectorUI>& s : selector_list) {
        if (ActionSelectorUI* list = s.get()) all.push_back(list);
    }
    return all;
}

}  // namespace Tillora
