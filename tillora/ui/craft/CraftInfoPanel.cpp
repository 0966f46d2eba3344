/*
 * Shows one recipe and tells whether its player can make it. ShowData sets `data` and fills the
 * panel; from then on Update refills it on a timer until Hide clears `data`. RefreshPanel does the
 * real work, checking each cost entry against the player's inventory, finished builds and
 * surroundings. The player is reached through the parent PlayerUI, which Awake must find first.
 */
#include "tillora/ui/craft/CraftInfoPanel.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "tillora/core/data/CraftData.h"
#include "tillora/core/data/ItemData.h"
#include "tillora/core/save/InventoryData.h"
#include "tillora/player/character/PlayerCharacter.h"
#include "tillora/player/craft/PlayerCharacterCraft.h"
#include "tillora/player/inventory/PlayerCharacterInventory.h"
#include "tillora/ui/craft/CraftPlayer.h"
#include "tillora/ui/hud/PlayerUI.h"

namespace Tillora {

// Raw pointers, each valid from its panel's Awake to its OnDestroy.
std::vector<CraftInfoPanel*> CraftInfoPanel::panel_list;

void CraftInfoPanel::Declare(platform::Declaration<CraftInfoPanel>& d) {
    d.Inherit<UIPanel>()
        .Field("slot", &CraftInfoPanel::slot)
        .Field("title", &CraftInfoPanel::title)
        .Field("desc", &CraftInfoPanel::desc)
        .Field("craft_btn", &CraftInfoPanel::craft_btn)
        .Field("craft_slots", &CraftInfoPanel::craft_slots)
        .Operation("OnClickCraft", &CraftInfoPanel::OnClickCraft)
        .Operation("SlowUpdate", &CraftInfoPanel::SlowUpdate);
}

// Panels whose player cannot be found are skipped, so the result may be null even while panels
// exist.
CraftInfoPanel* CraftInfoPanel::Get(int player_id) {
    for (CraftInfoPanel* panel : panel_list) {
        const PlayerCharacter* player = panel->GetPlayer();
        if (player && player->player_id == player_id) return panel;
    }
    return nullptr;
}

PlayerCharacter* CraftInfoPanel::GetPlayer() const { return CraftPlayer::Of(parent_ui); }
int CraftInfoPanel::GetPlayerID() const { return CraftPlayer::IdOf(parent_ui); }

void CraftInfoPanel::Awake() {
    UIPanel::Awake();
    panel_list.push_back(this);
    parent_ui = GetComponentInParent<PlayerUI>(true);
    if (!parent_ui) platform::Log::Error("Warning: Missing PlayerUI script as parent of " + name());
}

void CraftInfoPanel::OnDestroy() { std::erase(panel_list, this); }

void CraftInfoPanel::Update() {
    UIPanel::Update();
    update_timer += platform::Time::deltaTime();
    if (update_timer > kRefreshSeconds) {
        update_timer = 0;
        // A hidden panel, or one without a recipe, skips the inventory checks.
        if (data && visible) RefreshPanel();
    }
}

void CraftInfoPanel::SlowUpdate() {
    if (data && visible) RefreshPanel();
}

void CraftInfoPanel::ShowData(const CraftData* item) {
    data = item;
    RefreshPanel();
    if (slot) slot->AnimateGain();
    Show(false);
}

// Clearing `data` stops the timed refresh, so a caller that still needs the recipe must use it
// before hiding.
void CraftInfoPanel::Hide(bool instant) {
    UIPanel::Hide(instant);
    data = nullptr;
}

void CraftInfoPanel::RefreshPanel() {
    if (!data) return;
    if (slot) slot->SetSlot(data, data->craft_quantity, true);
    if (title) title->text = data->title;
    if (desc) desc->text = data->desc;
    // All cells are hidden first, so a recipe with fewer entries than the last one leaves no stale
    // cells behind.
    for (const auto& cell : craft_slots) {
        if (cell) cell->gameObject().SetActive(false);
    }
    PlayerCharacter* player = GetPlayer();
    PlayerCharacterCraft* craft = CraftPlayer::CraftOf(parent_ui);
    const PlayerCharacterInventory* inventory = player ? player->GetComponent<PlayerCharacterInventory>() : nullptr;
    if (craft_btn) craft_btn->interactable = craft && craft->CanCraft(data, false);
    if (!player) return;   // the cost is shown against what a player holds

    const CraftCostData cost = data->GetCraftCost();
    size_t k = 0;
    // Hands out the cost cells in order. `k` advances even when a cell is missing, so each entry
    // keeps its place, and entries past the last cell are not shown. Two items, one filler and one
    // requirement take cells 0 to 3, and the nearby group takes cell 4.
    auto next = [this, &k](auto fill) {
        if (k < craft_slots.size()) {
            if (ItemSlot* cell = craft_slots[k].get()) {
                fill(*cell);
                cell->ShowTitle();
            }
        }
        ++k;
    };
    for (const auto& entry : cost.craft_items) {
        const ItemData* item = entry.first;
        const int count = entry.second;
        // The whole count must be held: 3 of 5 still marks the cell as missing.
        const bool held = inventory && inventory->HasItem(item, count);
        next([&](ItemSlot& cell) {
            cell.SetSlot(item, count, false);
            cell.SetFilter(held ? 0 : kMissing);
        });
    }
    for (const auto& entry : cost.craft_fillers) {
        const GroupData* group = entry.first;
        const int count = entry.second;
        const bool held = inventory && inventory->HasItemInGroup(group, count);
        next([&](ItemSlot& cell) {
            cell.SetSlotCustom(group->icon, group->title, count, false);
            cell.SetFilter(held ? 0 : kMissing);
        });
    }
    for (const auto& entry : cost.craft_requirements) {
        const CraftData* requirement = entry.first;
        const int count = entry.second;
        // Requirements are counted by the crafting part and not looked up in the inventory.
        const bool built = craft && craft->CountRequirements(requirement) >= count;
        next([&](ItemSlot& cell) {
            cell.SetSlot(requirement, count, false);
            cell.SetFilter(built ? 0 : kMissing);
        });
    }
    // The cell check comes first, so the nearby search is skipped when there is no room to show
    // its result.
    if (const GroupData* near = cost.craft_near; near && k < craft_slots.size()) {
        std::shared_ptr<InventoryData> equip = player->GetEquipData();
        // Either standing near the group or wearing one item of it meets this condition.
        const bool close = player->IsNearGroup(near) || (equip && equip->HasItemInGroup(near, 1));
        next([&](ItemSlot& cell) {
            cell.SetSlotCustom(near->icon, near->title, 1, false);
            cell.SetFilter(close ? 0 : kMissing);
        });
    }
}

void CraftInfoPanel::OnClickCraft() {
    PlayerCharacterCraft* craft = CraftPlayer::CraftOf(parent_ui);
    // Checked again because the button's state can be about half a second old.
    if (!craft || !data || !craft->CanCraft(data, false)) return;
    craft->StartCraftingOrBuilding(data);
    // Disabled at once so that the button does not stay clickable until the next refresh.
    if (craft_btn) craft_btn->interactable = false;
    Hide(false);
}

}  // namespace Tillora
