/*
 * Opens a wheel of action buttons at a point in the world for one character and one Selectable.
 * Show stores both and fills the buttons; a click or accept then travels through the panel events
 * to OnClickAction, which runs the action and closes the wheel. While it is open, Update closes it
 * when the character is too far off or the target is gone, and handles the gamepad. Hide clears
 * character and select, which leaves the wheel free for Get to bind again.
 */
#include "tillora/ui/selectors/ActionSelector.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "tillora/core/actions/ActionRules.h"
#include "tillora/core/seams/PlayerCharacterServices.h"
#include "tillora/player/camera/TheCamera.h"
#include "tillora/player/controls/PlayerControls.h"
#include "tillora/player/controls/PlayerControlsMouse.h"
#include "tillora/ui/hub/TheUI.h"
#include "tillora/ui/selectors/ActionSelectorButton.h"
#include "tillora/ui/selectors/ActionSelectorPort.h"
#include "tillora/ui/widgets/CameraFacing.h"
#include "tillora/world/selectable/Selectable.h"

namespace Tillora {

std::vector<platform::Ref<ActionSelector>> ActionSelector::selector_list;

// ---- lifecycle

void ActionSelector::Awake() {
    // The base numbers the cells and installs the relays; without it the cells' gestures would not
    // reach the panel events used in Start.
    UISlotPanel::Awake();
    animator = GetComponent<platform::Animator>();
    selector_list.emplace_back(this);
    registered = true;
    ActionSelectorPort::WheelCreated();
    gameObject().SetActive(false);
}

void ActionSelector::Start() {
    UISlotPanel::Start();
    auto run = [this](UISlot* slot) {
        // A cell that is not an ActionSelectorButton yields a null action, which OnClickAction
        // ignores.
        auto* button = dynamic_cast<ActionSelectorButton*>(slot);
        OnClickAction(button ? button->action : nullptr);
    };
    onClickSlot.Add(run);
    onPressAccept.Add([run](UISlot* slot) {
        run(slot);
        UISlotPanel::UnfocusAll();
    });
    onPressCancel.Add([this](UISlot*) { Hide(false); });
    if (PlayerControlsMouse* mouse = PlayerControlsMouse::Get()) {
        // Remembers which mouse object the token belongs to, so OnDestroy removes the listener
        // from that one even if Get returns another by then. The listener captures a bare this and
        // must not outlive the wheel.
        right_click_source = mouse;
        right_click_token = mouse->onRightClick.Add([this](platform::Vector3) { Hide(false); });
    }
    onPressUse.Add([this](UISlot*) { Hide(false); });
}

void ActionSelector::OnDestroy() {
    UISlotPanel::OnDestroy();
    if (PlayerControlsMouse* mouse = right_click_source.get()) mouse->onRightClick.Remove(right_click_token);
    // Handles to a destroyed wheel already read empty.
    std::erase_if(selector_list, [this](const platform::Ref<ActionSelector>& s) { return !s || s.get() == this; });
    if (registered) ActionSelectorPort::WheelDestroyed();
    registered = false;
}

void ActionSelector::Update() {
    UISlotPanel::Update();
    if (!visible) return;
    PlayerCharacterServices* player = GetPlayer();
    Selectable* sel = select.get();
    // Measured from the point where the wheel was opened, not from the target's current position.
    if (player && sel &&
        platform::Vector3::Distance(interact_pos, player->Position()) > kCloseRangeFactor * sel->GetUseRange(*player))
        Hide(false);
    CameraFacing::Turn(transform());
    if (!select) Hide(false);
    const TheCamera* camera = TheCamera::Get();
    const bool free_rotation = camera && camera->IsFreeRotation();
    if (!PlayerControls::IsAnyGamePad()) return;
    // With a gamepad the wheel takes the focus back whenever another panel or none holds it; in
    // free rotation the cursor picks the button instead.
    if (UISlotPanel::GetFocusedPanel() != this && !free_rotation) Focus();
    if (free_rotation) ClickUnderCursor();
}

// In free rotation the gamepad aims with the screen centre: the action key clicks the buttons
// under the cursor.
void ActionSelector::ClickUnderCursor() {
    const PlayerControls* controls = PlayerControls::Get(0);
    const PlayerControlsMouse* mouse = PlayerControlsMouse::Get();
    if (!controls || !controls->IsPressAction() || !mouse) return;
    const std::vector<platform::RaycastResult> hits = TheUI::RaycastAllUI(mouse->GetCursorPosition());
    for (ActionSelectorButton* button : ActionSelectorButton::ButtonsOf(slots, gameObject().name)) {
        const bool hit = std::any_of(hits.begin(), hits.end(), [button](const platform::RaycastResult& r) {
            return r.gameObject.get() == &button->gameObject();
        });
        if (hit) button->ClickSlot();
    }
}

// ---- show and hide

void ActionSelector::Show(PlayerCharacterServices* who, Selectable* what, const platform::Vector3& pos) {
    if (!who || !what) return;
    const int id = ActionRules::PlayerIdOf(*who);
    // Repeating the request for an open wheel does nothing, so its selection and animation are not
    // restarted.
    if (visible && select.get() == what && character == id) return;
    character = id;
    select = what;
    // Needs character and select already set, since it looks up both to decide which actions fit.
    RefreshSelector();
    if (platform::Animator* a = animator.get()) a->Rebind();
    transform().SetPosition(pos);
    interact_pos = pos;
    gameObject().SetActive(true);
    selection_index = 0;
    UISlotPanel::Show(false);
}

void ActionSelector::Hide(bool instant) {
    if (!visible) return;
    UISlotPanel::Hide(instant);
    select = nullptr;
    character = -1;
    if (platform::Animator* a = animator.get(); a && a->HasParameter("Hide")) a->SetTrigger("Hide");
}

void ActionSelector::RefreshSelector() {
    PlayerCharacterServices* player = GetPlayer();
    Selectable* sel = select.get();
    static const std::vector<AssetRef<SAction>> none;
    ActionSelectorButton::Fill(ActionSelectorButton::ButtonsOf(slots, gameObject().name), sel ? sel->actions : none,
                               [player, sel](const SAction& action) {
                                   return player && sel && action.CanDoAction(*player, *sel);
                               });
}

void ActionSelector::OnClickAction(AssetRef<SAction> action) {
    PlayerCharacterServices* player = GetPlayer();
    Selectable* sel = select.get();
    if (!visible || !action || !player || !sel) return;
    player->FaceToward(interact_pos);
    // Tested again at the click, because what was possible when the buttons were filled may no
    // longer be. The wheel closes even if the action is refused.
    if (action->CanDoAction(*player, *sel)) action->DoAction(*player, *sel);
    Hide(false);
}

// ---- queries

Selectable* ActionSelector::GetSelectable() const { return select.get(); }

PlayerCharacterServices* ActionSelector::GetPlayer() const {
    return character < 0 ? nullptr : PlayerCharacters().Get(character);
}

ActionSelector* ActionSelector::Get(int player_id) {
    for (ActionSelector* wheel : GetAll()) {
        // Binds a wheel without a player to the requested one. With wheel A held by player 0 and
        // wheel B free, Get(1) passes A and claims B; if player 1 has no character, nothing is
        // bound and the result is null.
        if (!wheel->GetPlayer() && PlayerCharacters().Get(player_id)) wheel->character = player_id;
        if (wheel->GetPlayer() && wheel->character == player_id) return wheel;
    }
    return nullptr;
}

ActionSelector* ActionSelector::Find(int player_id) {
    for (ActionSelector* wheel : GetAll()) {
        // Unlike Get, this leaves a free wheel unbound, so the result is null until Show or Get
        // has bound one to the player.
        if (wheel->GetPlayer() && wheel->character == player_id) return wheel;
    }
    return nullptr;
}

std::vector<ActionSelector*> ActionSelector::GetAll() {
    std::vector<ActionSelector*> all;
    for (const platform::Ref<ActionSelector>& s : selector_list) {
        // Empty handles are skipped, so callers can use the pointers without a null test.
        if (ActionSelector* wheel = s.get()) all.push_back(wheel);
    }
    return all;
}

}  // namespace Tillora
