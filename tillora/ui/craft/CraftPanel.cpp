/*
 * Runs the bar of craft categories and keeps it in step with the sub panel that lists a category's
 * recipes. RefreshCategories fills the cells from the groups the player's crafting part offers,
 * and RefreshPanel repeats that when the craft station changes. A click or a moved gamepad
 * selection goes through OnClick, which opens or closes the sub panel. The sub and info panels are
 * looked up by player id at each use, so either may be absent.
 */
#include "tillora/ui/craft/CraftPanel.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "tillora/core/data/CraftData.h"
#include "tillora/core/seams/InterfaceServices.h"
#include "tillora/player/character/PlayerCharacter.h"
#include "tillora/player/controls/PlayerControls.h"
#include "tillora/player/controls/PlayerControlsMouse.h"
#include "tillora/player/craft/PlayerCharacterCraft.h"
#include "tillora/ui/craft/CategorySlot.h"
#include "tillora/ui/craft/CraftInfoPanel.h"
#include "tillora/ui/craft/CraftPlayer.h"
#include "tillora/ui/craft/CraftSubPanel.h"
#include "tillora/ui/hud/PlayerUI.h"
#include "tillora/world/objects/CraftStation.h"

namespace Tillora {

std::vector<CraftPanel*> CraftPanel::panel_list;

// Matches on the player found through the parent PlayerUI, so a panel whose player is missing is
// passed over.
CraftPanel* CraftPanel::Get(int player_id) {
    for (CraftPanel* panel : panel_list) {
        const PlayerCharacter* player = panel->GetPlayer();
        if (player && player->player_id == player_id) return panel;
    }
    return nullptr;
}

PlayerCharacter* CraftPanel::GetPlayer() const { return CraftPlayer::Of(parent_ui); }
int CraftPanel::GetPlayerID() const { return CraftPlayer::IdOf(parent_ui); }

void CraftPanel::Awake() {
    UISlotPanel::Awake();
    panel_list.push_back(this);
    parent_ui = GetComponentInParent<PlayerUI>(true);
    for (const auto& slot : slots) {
        // Such a cell is only reported here; later code casts each cell and skips those that fail.
        if (slot && !dynamic_cast<CategorySlot*>(slot.get())) platform::Log::Error("CraftPanel " + name() + ": cell " + slot->name() + " is not a CategorySlot");
    }
    if (animator) animator->SetBool("Visible", visible);
    // The HUD's craft key and a craft station reach the bar through the seam, by player id.
    if (const PlayerUI* ui = parent_ui.get()) {
        CraftPanels().Add(ui->player_id, *this);
        registered = true;
    }
}

void CraftPanel::OnDestroy() {
    UISlotPanel::OnDestroy();
    std::erase(panel_list, this);
    if (registered) CraftPanels().Remove(*this);
    registered = false;
    // The mouse controls may be destroyed before this panel; the tokens are needed only while they
    // exist.
    if (PlayerControlsMouse* m = mouse.get()) {
        m->onClick.Remove(click_token);
        m->onRightClick.Remove(right_click_token);
    }
}

void CraftPanel::Start() {
    UISlotPanel::Start();
    SubscribeMouse();
    // The handlers hold a Ref instead of `this`, so a call arriving after the panel is gone does
    // nothing.
    platform::Ref<CraftPanel> self(this);
    auto relay = [self](void (CraftPanel::*handler)(UISlot*)) {
        return [self, handler](UISlot* slot) {
            if (self) (self.get()->*handler)(slot);
        };
    };
    onClickSlot.Add(relay(&CraftPanel::OnClick));
    onPressAccept.Add(relay(&CraftPanel::OnAccept));
    onPressCancel.Add(relay(&CraftPanel::OnCancel));
    RefreshCategories();
}

void CraftPanel::SubscribeMouse() {
    // Start and every Update call this, so a mouse that appears late is still picked up. A live
    // mouse ends the call here, which keeps each handler from being added twice.
    if (mouse) return;
    mouse = PlayerControlsMouse::Get();
    PlayerControlsMouse* m = mouse.get();
    if (!m) return;
    platform::Ref<CraftPanel> self(this);
    click_token = m->onClick.Add([self](platform::Vector3) {
        if (self) self->CancelSubSelection();
    });
    right_click_token = m->onRightClick.Add([self](platform::Vector3) {
        if (self) self->CancelSelection();
    });
}

void CraftPanel::Update() {
    UISlotPanel::Update();
    SubscribeMouse();
    const PlayerControls* controls = PlayerControls::Get(GetPlayerID());
    // Gamepad players are left out because their action and attack presses should not drop the
    // recipe selection here.
    if (controls && !controls->gamepad_controls && (controls->IsPressAction() || controls->IsPressAttack())) CancelSubSelection();
}

void CraftPanel::HideSubPanel() {
    if (CraftSubPanel* sub = CraftSubPanel::Get(GetPlayerID())) sub->Hide(false);
}

void CraftPanel::RefreshCategories() {
    for (const auto& slot : slots) {
        // Hidden before the player check, so a bar without a player or crafting part shows no
        // categories.
        if (slot) slot->Hide();
    }
    PlayerCharacter* player = GetPlayer();
    const PlayerCharacterCraft* craft = CraftPlayer::CraftOf(parent_ui);
    if (!player || !craft) return;
    size_t j = 0;
    for (const GroupData* group : craft->GetCraftGroups()) {
        if (j >= slots.size()) break;
        // A group with nothing craftable uses up no cell: if the second of three groups is empty,
        // the first and third take cells 0 and 1.
        if (CraftData::GetAllCraftableInGroup(player->Data().get(), group).empty()) continue;
        if (auto* cell = dynamic_cast<CategorySlot*>(slots[j].get())) cell->SetSlot(group);
        ++j;
    }
    HideSubPanel();
}

void CraftPanel::RefreshPanel() {
    UISlotPanel::RefreshPanel();
    PlayerCharacter* player = GetPlayer();
    const PlayerCharacterCraft* craft = CraftPlayer::CraftOf(parent_ui);
    if (player && craft) {
        CraftStation* station = craft->GetCraftStation();
        // Leaving a station counts as a change too, since null then differs from the stored one.
        if (station != current_staton.get()) {
            current_staton = station;
            RefreshCategories();
        }
    }
    const int id = GetPlayerID();
    CraftSubPanel* sub = CraftSubPanel::Get(id);
    UISlotPanel* focused_panel = GetFocusedPanel();
    const InterfaceServices* hub = Interface();
    const PlayerControls* controls = PlayerControls::Get(id);
    // With a gamepad the bar takes the focus by itself, unless it or the sub panel already has it,
    // a blocking panel is open or the player is placing a building.
    if (focused_panel != this && focused_panel != sub && !(hub && hub->IsBlockingPanelOpened()) && controls &&
        controls->gamepad_controls && player && craft && !craft->IsBuildMode()) {
        Focus();
        if (CraftInfoPanel* info = CraftInfoPanel::Get(id)) info->Hide(false);
    }
    if (focused_panel != this) return;
    const int top = CountActiveSlots() - 1;
    // Keeps the index within the active cells: with three active, 5 becomes 2. With none active
    // `top` is -1, and the inner max makes the index 0.
    selection_index = std::min(std::max(selection_index, 0), std::max(top, 0));
    UISlot* cell = GetSlot(selection_index);
    // `prev_slot` limits this to a real move or a closed sub panel. Without that check OnClick
    // would run at every refresh and its toggle would close the category just opened.
    if (cell != prev_slot.get() || !sub || !sub->IsVisible()) {
        OnClick(cell);
        if (sub) sub->selection_index = 0;
        prev_slot = cell;
    }
}

void CraftPanel::OnClick(UISlot* uslot) {
    auto* cell = dynamic_cast<CategorySlot*>(uslot);
    if (!cell) return;
    // Cleared before the toggle test, so closing the current category leaves no cell marked.
    for (const auto& slot : slots) {
        if (slot) slot->UnselectSlot();
    }
    CraftSubPanel* sub = CraftSubPanel::Get(GetPlayerID());
    // Choosing the category that the sub panel already holds hides the sub panel instead of
    // showing it again.
    if (sub && sub->GetCurrentCategory() == cell->GetGroup()) {
        sub->Hide(false);
        return;
    }
    selected_slot = cell->index;
    cell->SelectSlot();
    if (sub) sub->ShowCategory(cell->GetGroup());
}

void CraftPanel::OnAccept(UISlot*) {
    if (CraftSubPanel* sub = CraftSubPanel::Get(GetPlayerID())) sub->Focus();
}

void CraftPanel::OnCancel(UISlot*) {
    Toggle(false);
    HideSubPanel();
    UnfocusAll();
}

// Resets the category and then the recipe choice; a left click in the world drops only the recipe
// choice.
void CraftPanel::CancelSelection() {
    selected_slot = -1;
    for (const auto& slot : slots) {
        if (slot) slot->UnselectSlot();
    }
    CancelSubSelection();
}

void CraftPanel::CancelSubSelection() {
    if (CraftSubPanel* sub = CraftSubPanel::Get(GetPlayerID())) sub->CancelSelection();
}

void CraftPanel::Show(bool instant) {
    UISlotPanel::Show(instant);
    CancelSelection();
    // Set after the base call, so the animator gets `visible` as that call left it.
    if (animator) animator->SetBool("Visible", visible);
    HideSubPanel();
    // Filled again at each opening, because what the player can craft may have changed while the
    // bar was closed.
    RefreshCategories();
}

void CraftPanel::Hide(bool instant) {
    UISlotPanel::Hide(instant);
    CancelSelection();
    if (animator) animator->SetBool("Visible", visible);
    HideSubPanel();
}

// Refreshes only the recipe list; the category cells stay as they are.
void CraftPanel::RefreshRecipes() {
    if (CraftSubPanel* sub = CraftSubPanel::Get(GetPlayerID())) sub->RefreshCraftPanel();
}

}  // namespace Tillora
