/*
 * Turns gamepad input into a selection moving over slot panels. Update reads one direction, moves
 * the cursor, drops the focus if it ended on something hidden, and only then passes the action
 * keys on. The position is not kept here: it is UISlotPanel's focused panel plus that panel's
 * selection_index, so navigators share it. The private Navigate, NavigateTo and NavigateAuto call
 * one another with one budget by reference until a visible cell, an edge or a spent budget ends
 * the move.
 */
#include "tillora/ui/keys/KeyControlsUI.h"

#include <algorithm>

#include "tillora/player/controls/PlayerControls.h"
#include "tillora/player/controls/PlayerControlsMouse.h"
#include "tillora/ui/panels/ReadPanel.h"
#include "tillora/ui/panels/UISlot.h"
#include "tillora/ui/selectors/ActionSelector.h"
#include "tillora/ui/slots/EquipPanel.h"
#include "tillora/ui/slots/InventoryPanel.h"
#include "tillora/ui/slots/ItemActionList.h"
#include "tillora/ui/slots/ItemSlot.h"
#include "tillora/ui/slots/ItemSlotPanel.h"

namespace Tillora {

using platform::Vector2;

std::vector<KeyControlsUI*> KeyControlsUI::controls_ui_list;

namespace {

// A cell is under a gamepad cursor while the mouse rests and a navigator's focused panel selects it.
bool IsKeyHovered(const UISlot& slot) {
    const PlayerControlsMouse* mouse = PlayerControlsMouse::Get();
    if (mouse && mouse->IsUsingMouse()) return false;
    if (slot.index < 0) return false;
    for (const KeyControlsUI* nav : KeyControlsUI::GetAll()) {
        if (nav->GetFocusedPanel() == slot.GetParent() && nav->GetSelectedIndex() == slot.index) return true;
    }
    return false;
}

bool IsShown(const UIPanel* panel) { return panel && !panel->IsFullyHidden(); }

}  // namespace

KeyControlsUI* KeyControlsUI::Get(int player_id) {
    auto it = std::find_if(controls_ui_list.begin(), controls_ui_list.end(),
                           [player_id](const KeyControlsUI* c) { return c->player_id == player_id; });
    return it == controls_ui_list.end() ? nullptr : *it;
}

// ---- lifecycle

void KeyControlsUI::Awake() {
    controls_ui_list.push_back(this);
    PanelNavigators().Add(player_id, *this);
    registered = true;
    // One hook serves all navigators, since IsKeyHovered walks the whole list; the last one
    // destroyed clears it.
    UISlot::key_hover_query = IsKeyHovered;
}

void KeyControlsUI::OnDestroy() {
    if (!registered) return;
    registered = false;
    std::erase(controls_ui_list, this);
    PanelNavigators().Remove(*this);
    if (controls_ui_list.empty()) UISlot::key_hover_query = nullptr;
}

void KeyControlsUI::Update() {
    PlayerControls* controls = PlayerControls::Get(player_id);
    if (!controls || !controls->IsGamePad()) return;

    Vector2 dir;
    // One direction per Update: left wins over right, then up, then down, so no diagonal reaches
    // Navigate from here.
    if (controls->IsUIPressLeft()) dir = Vector2(-1, 0);
    else if (controls->IsUIPressRight()) dir = Vector2(1, 0);
    else if (controls->IsUIPressUp()) dir = Vector2(0, 1);
    else if (controls->IsUIPressDown()) dir = Vector2(0, -1);
    if (dir.x != 0 || dir.y != 0) Navigate(GetFocusedPanel(), dir);

    // Focus is read again because the move above may have changed the panel.
    if (UISlotPanel* panel = GetFocusedPanel()) {
        const UISlot* slot = panel->GetSelectSlot();
        if (!panel->IsVisible() || (slot && !slot->IsVisible())) StopNavigate();
    }

    if (controls->IsPressUISelect()) OnPressSelect();
    if (controls->IsPressUIUse()) OnPressUse();
    if (controls->IsPressUICancel()) OnPressCancel();
    if (controls->IsPressAttack()) OnPressAttack();
}

// ---- cursor moves

int KeyControlsUI::MoveBudget() const {
    // A push that finds no loop visits each cell at most once.
    return static_cast<int>(UISlot::GetAll().size()) + 2;
}

void KeyControlsUI::Navigate(Vector2 dir) { Navigate(GetFocusedPanel(), dir); }

void KeyControlsUI::Navigate(UISlotPanel* panel, Vector2 dir) {
    int budget = MoveBudget();
    Navigate(panel, dir, budget);
}

void KeyControlsUI::NavigateTo(UISlot* slot, Vector2 dir) {
    int budget = MoveBudget();
    NavigateTo(slot, dir, budget);
}

void KeyControlsUI::NavigateAuto(UISlotPanel* panel, Vector2 dir) {
    int budget = MoveBudget();
    NavigateAuto(panel, dir, budget);
}

UISlotPanel* KeyControlsUI::DefaultPanel(Vector2 dir) const {
    if (IsLeft(dir)) return default_left.get();
    if (IsRight(dir)) return default_right.get();
    if (IsUp(dir)) return default_top.get();
    if (IsDown(dir)) return default_down.get();
    return nullptr;
}

void KeyControlsUI::Navigate(UISlotPanel* panel, Vector2 dir, int& budget) {
    // Nested steps all pass through here, so this one count bounds the recursion: with 10 cells
    // known, 12 entries pass and the 13th returns.
    if (--budget < 0) return;
    UISlot* current = panel ? panel->GetSelectSlot() : nullptr;
    if (!current) {
        // With no selected cell the push ends after focusing that direction's default panel,
        // without stepping through its cells.
        if (UISlotPanel* fallback = DefaultPanel(dir)) fallback->Focus();
        return;
    }
    UISlot* link = nullptr;
    if (IsLeft(dir)) link = current->left.get();
    else if (IsRight(dir)) link = current->right.get();
    else if (IsUp(dir)) link = current->top.get();
    else if (IsDown(dir)) link = current->down.get();
    // A link on the cell takes priority over the grid step, which lets it lead to another panel.
    if (link) NavigateTo(link, dir, budget);
    else NavigateAuto(panel, dir, budget);
}

void KeyControlsUI::NavigateTo(UISlot* slot, Vector2 dir, int& budget) {
    if (!slot) return;
    UISlotPanel* parent = slot->GetParent();
    if (parent && parent->IsVisible()) {
        parent->Focus();
        parent->selection_index = slot->index;
    } else {
        // The hidden panel is not focused; the push goes on from the cell that panel has selected,
        // not from slot, or to the default panel when there is none.
        Navigate(parent, dir, budget);
    }
}

void KeyControlsUI::NavigateAuto(UISlotPanel* panel, Vector2 dir, int& budget) {
    if (!panel) return;
    const int old = panel->selection_index;
    // Rows are laid end to end: with 4 per row, down from index 5 gives 9 and up gives 1.
    if (IsLeft(dir)) panel->selection_index -= 1;
    else if (IsRight(dir)) panel->selection_index += 1;
    else if (IsUp(dir)) panel->selection_index -= panel->slots_per_row;
    else if (IsDown(dir)) panel->selection_index += panel->slots_per_row;

    // A hidden cell is stepped over by pushing on from it in the same direction; its own links
    // apply on the way.
    if (const UISlot* next = panel->GetSelectSlot(); next && !next->IsVisible()) Navigate(panel, dir, budget);

    // Past the edge the panel either gives up the focus or gets its old index back.
    if (!panel->IsSelectedValid()) {
        if (panel->unfocus_when_out) UISlotPanel::UnfocusAll();
        else panel->selection_index = old;
    }
}

// The selectors are looked up by player, while the focus dropped here is the one shared by the
// navigators.
void KeyControlsUI::StopNavigate() {
    if (ActionSelector* wheel = ActionSelector::Find(player_id)) wheel->Hide(false);
    if (ItemActionList* list = ItemActionLists().Get(player_id)) list->HideActions(false);
    UISlotPanel::UnfocusAll();
}

// ---- keys

void KeyControlsUI::HideReadPanel(bool only_when_fully_visible) {
    ReadPanel* read = ReadPanel::Get(0);
    if (!read) return;
    if (only_when_fully_visible ? read->IsFullyVisible() : read->IsVisible()) read->Hide(false);
}

void KeyControlsUI::OnPressSelect() {
    if (UISlot* slot = GetSelectedSlot()) slot->KeyPressAccept();
    // Select closes the read panel only once it is fully visible, so one still fading in survives
    // the press; cancel closes it at either stage.
    HideReadPanel(true);
}

void KeyControlsUI::OnPressUse() {
    if (UISlot* slot = GetSelectedSlot()) slot->KeyPressUse();
}

void KeyControlsUI::OnPressCancel() {
    if (UISlot* slot = GetSelectedSlot()) slot->KeyPressCancel();
    HideReadPanel(false);
}

void KeyControlsUI::OnPressAttack() {
    UISlotPanel* panel = GetFocusedPanel();
    if (dynamic_cast<InventoryPanel*>(panel) || dynamic_cast<EquipPanel*>(panel)) {
        ItemSlotPanel::CancelSelectionAll();
        UISlotPanel::UnfocusAll();
    }
}

// ---- queries

UISlot* KeyControlsUI::GetSelectedSlot() const {
    UISlotPanel* panel = GetFocusedPanel();
    return panel ? panel->GetSelectSlot() : nullptr;
}

int KeyControlsUI::GetSelectedIndex() const {
    UISlotPanel* panel = GetFocusedPanel();
    return panel ? panel->selection_index : -1;
}

// Player 0's selectors, whichever player this navigator serves.
bool KeyControlsUI::IsActionSelector() const {
    if (IsShown(ActionSelector::Find(0))) return true;
    // The list comes back as an interface, so it is cast to a panel to ask about visibility; a
    // failed cast counts as not shown.
    return IsShown(dynamic_cast<const UIPanel*>(ItemActionLists().Get(0)));
}

bool KeyControlsUI::IsPanelFocus() const { return GetFocusedPanel() != nullptr || IsActionSelector(); }

bool KeyControlsUI::IsPanelFocusItem() const {
    // The cast gives null both for no selected cell and for a cell of another type, so either
    // answers false.
    const ItemSlot* slot = dynamic_cast<const ItemSlot*>(GetSelectedSlot());
    return slot && slot->GetItem();
}

bool KeyControlsUI::IsGamePad() const {
    const PlayerControls* controls = PlayerControls::Get(player_id);
    return controls && controls->IsGamePad();
}

}  // namespace Tillora
