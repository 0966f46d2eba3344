/*
 * Fills a grid of cells with the recipes of one category and keeps the detail panel in step with
 * the chosen cell. ShowCategory sets the category and shows the panel, which sorts the recipes
 * into the cells; clicks and gamepad focus then both go through OnClick, which fills or closes the
 * player's CraftInfoPanel. The panels, the bar and the detail find one another by player id
 * through static lookups, so a panel must sit in that player's HUD to take part.
 */
#include "tillora/ui/craft/CraftSubPanel.h"

#include <algorithm>
#include <cctype>

#include "platform/log/Log.h"
#include "tillora/core/data/CraftData.h"
#include "tillora/player/character/PlayerCharacter.h"
#include "tillora/player/craft/PlayerCharacterCraft.h"
#include "tillora/ui/craft/CraftInfoPanel.h"
#include "tillora/ui/craft/CraftPanel.h"
#include "tillora/ui/craft/CraftPlayer.h"
#include "tillora/ui/hud/PlayerUI.h"
#include "tillora/ui/slots/ItemSlot.h"

namespace Tillora {

std::vector<CraftSubPanel*> CraftSubPanel::panel_list;

namespace {

// Titles compare as readers expect: case first folded, then as they stand.
bool TitleBefore(const std::string& a, const std::string& b) {
    // The argument is a copy, so the titles themselves keep their case. The cast to unsigned char
    // is needed because tolower is undefined for negative values, which a plain char may hold.
    auto fold = [](std::string s) {
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return s;
    };
    const std::string fa = fold(a), fb = fold(b);
    // The second comparison gives titles that differ only in case a fixed order: "apple" and
    // "Apple" fold to the same text, and then "Apple" comes first because 'A' (65) is below 'a'
    // (97).
    return fa != fb ? fa < fb : a < b;
}

}  // namespace

void CraftSubPanel::Declare(platform::Declaration<CraftSubPanel>& d) {
    d.Inherit<UISlotPanel>().Field("title", &CraftSubPanel::title).Field("animator", &CraftSubPanel::animator);
}

CraftSubPanel* CraftSubPanel::Get(int player_id) {
    for (CraftSubPanel* panel : panel_list) {
        const PlayerCharacter* player = panel->GetPlayer();
        // Panels without a player are passed over, so their GetPlayerID of 0 does not match a
        // search for 0.
        if (player && player->player_id == player_id) return panel;
    }
    return nullptr;
}

PlayerCharacter* CraftSubPanel::GetPlayer() const { return CraftPlayer::Of(parent_ui); }
int CraftSubPanel::GetPlayerID() const { return CraftPlayer::IdOf(parent_ui); }

bool CraftSubPanel::InBuildMode() const {
    const PlayerCharacterCraft* craft = CraftPlayer::CraftOf(parent_ui);
    return craft && craft->IsBuildMode();
}

void CraftSubPanel::Awake() {
    UISlotPanel::Awake();
    panel_list.push_back(this);
    parent_ui = GetComponentInParent<PlayerUI>(true);
    // RefreshCraftPanel skips a cell of another type along with the recipe at its index, so this
    // message is what tells a maintainer why a recipe is absent.
    for (const auto& slot : slots) {
        if (slot && !dynamic_cast<ItemSlot*>(slot.get())) platform::Log::Error("CraftSubPanel " + name() + ": cell " + slot->name() + " is not an ItemSlot");
    }
    if (animator) animator->SetBool("Visible", visible);
}

void CraftSubPanel::Start() {
    UISlotPanel::Start();
    platform::Ref<CraftSubPanel> self(this);
    // Turns a member function into a slot callback. The callback tests its Ref first, so an event
    // that comes after the panel is gone does nothing.
    auto relay = [self](void (CraftSubPanel::*handler)(UISlot*)) {
        return [self, handler](UISlot* slot) {
            if (self) (self.get()->*handler)(slot);
        };
    };
    onClickSlot.Add(relay(&CraftSubPanel::OnClick));
    onPressAccept.Add(relay(&CraftSubPanel::OnAccept));
    onPressCancel.Add(relay(&CraftSubPanel::OnCancel));
}

void CraftSubPanel::OnDestroy() {
    UISlotPanel::OnDestroy();
    // The list holds plain pointers, so a panel must leave it before its memory goes; otherwise
    // Get would read a dead object.
    std::erase(panel_list, this);
}

void CraftSubPanel::RefreshCraftPanel() {
    // Clearing comes before the checks, so a panel with no category, player or visibility ends up
    // empty rather than with old recipes.
    for (const auto& slot : slots) {
        if (slot) slot->Hide();
    }
    PlayerCharacter* player = GetPlayer();
    if (!current_category || !visible || !player) return;
    std::vector<const CraftData*> list = CraftData::GetAllCraftableInGroup(player->Data().get(), current_category);
    std::sort(list.begin(), list.end(), [](const CraftData* a, const CraftData* b) {
        if (a->craft_sort_order != b->craft_sort_order) return a->craft_sort_order < b->craft_sort_order;
        return TitleBefore(a->title, b->title);
    });
    // Stops at the shorter of the two: with 12 recipes and 10 cells, the first 10 in sort order
    // are shown.
    for (size_t i = 0; i < list.size() && i < slots.size(); ++i) {
        if (auto* cell = dynamic_cast<ItemSlot*>(slots[i].get())) {
            cell->SetSlot(list[i], 1, false);
            cell->AnimateGain();
        }
    }
}

void CraftSubPanel::ShowCategory(const GroupData* group) {
    // The order matters: Hide clears current_category, so the new group is stored after it, and
    // Show fills the cells from that group, so it comes last.
    Hide(true);
    current_category = group;
    if (title && group) title->text = group->title;
    Show(false);
}

void CraftSubPanel::OnClick(UISlot* uslot) {
    auto* cell = dynamic_cast<ItemSlot*>(uslot);
    const CraftData* item = cell ? cell->GetCraftable() : nullptr;
    for (const auto& slot : slots) {
        if (slot) slot->UnselectSlot();
    }
    CraftInfoPanel* info = CraftInfoPanel::Get(GetPlayerID());
    if (!info || !GetPlayer()) return;
    // The null test keeps an empty cell from matching a detail panel that holds no recipe.
    if (item && item == info->GetData()) {
        info->Hide(false);
        return;
    }
    // Called before the cell is selected and the detail filled, so that what it cancels cannot
    // include the new choice.
    if (PlayerUI* ui = parent_ui.get()) ui->CancelSelection();
    if (cell) cell->SelectSlot();
    info->data = item;
    info->RefreshPanel();
    if (info->slot) info->slot->AnimateGain();
    info->Show(false);
}

void CraftSubPanel::OnAccept(UISlot*) {
    if (CraftInfoPanel* info = CraftInfoPanel::Get(GetPlayerID())) info->OnClickCraft();
    // Read after the craft call, so a build mode started by that call already counts and the
    // panels give up focus.
    if (InBuildMode()) UnfocusAll();
}

void CraftSubPanel::OnCancel(UISlot*) {
    CancelSelection();
    const int id = GetPlayerID();
    if (CraftInfoPanel* info = CraftInfoPanel::Get(id)) info->Hide(false);
    if (CraftPanel* bar = CraftPanel::Get(id)) bar->Focus();
}

void CraftSubPanel::CancelSelection() {
    for (const auto& slot : slots) {
        if (slot) slot->UnselectSlot();
    }
    if (CraftInfoPanel* info = CraftInfoPanel::Get(GetPlayerID())) info->Hide(false);
}

void CraftSubPanel::Show(bool instant) {
    UISlotPanel::Show(instant);
    // Sets the visible flag ahead of the refresh, which would otherwise leave the cells empty.
    ShowAnim(true);
    RefreshCraftPanel();
}

void CraftSubPanel::ShowAnim(bool visi) {
    SetVisible(visi);
    if (animator) animator->SetBool("Visible", visi);
}

void CraftSubPanel::Hide(bool instant) {
    UISlotPanel::Hide(instant);
    current_category = nullptr;
    if (CraftInfoPanel* info = CraftInfoPanel::Get(GetPlayerID())) info->Hide(false);
    ShowAnim(false);
    if (instant && animator) animator->Rebind();
}

void CraftSubPanel::RefreshPanel() {
    UISlotPanel::RefreshPanel();
    if (GetFocusedPanel() != this) return;
    const int top = CountActiveSlots() - 1;
    // Keeps the index on an active cell: with 3 active cells, top is 2 and an index of 5 becomes
    // 2. With none, top is -1 and the index becomes 0.
    selection_index = std::min(std::max(selection_index, 0), std::max(top, 0));
    UISlot* cell = GetSlot(selection_index);
    CraftInfoPanel* info = CraftInfoPanel::Get(GetPlayerID());
    // Clicks only when the focused cell has changed or the detail is not showing. Clicking the
    // same cell on every refresh would close the detail again, since OnClick toggles.
    if (GetPlayer() && !InBuildMode() && (cell != prev_slot.get() || !info || !info->IsVisible())) {
        OnClick(cell);
        prev_slot = cell;
    }
}

}  // namespace Tillora
