/*
 * Turns the contents of a pot's storage into one crafted unit. ShowMixing binds the storage and
 * the player; a refresh then reloads the waiting unit from the save, updates the button and checks
 * the player's distance. A click on the button passes CanMix before MixItems pays a recipe cell by
 * cell, saves the result and refreshes. A click on the result cell hands the unit over and deletes
 * the saved entry. Tests and payments read the displayed cells, so these must be refreshed after
 * the storage changes and before they are counted again.
 */
#include "tillora/ui/slots/MixingPanel.h"

#include <algorithm>

#include "tillora/core/data/CraftData.h"
#include "tillora/core/data/ItemData.h"
#include "tillora/core/save/PlayerData.h"
#include "tillora/core/seams/PlayerCharacterServices.h"
#include "tillora/core/seams/PlayerInventoryServices.h"
#include "tillora/world/props/MixingPot.h"
#include "tillora/world/selectable/Selectable.h"

namespace Tillora {

platform::Ref<MixingPanel> MixingPanel::instance;

void MixingPanel::Declare(platform::Declaration<MixingPanel>& d) {
    d.Inherit<ItemSlotPanel>()
        .Field("result_slot", &MixingPanel::result_slot)
        .Field("mix_button", &MixingPanel::mix_button)
        .Operation("OnClickMix", &MixingPanel::OnClickMix)
        .Operation("OnClickClose", &MixingPanel::OnClickClose);
}

MixingPanel* MixingPanel::Get() { return instance.get(); }

void MixingPanel::Awake() {
    ItemSlotPanel::Awake();
    instance = this;
    if (ItemSlot* result = result_slot.get()) {
        // The handler holds a Ref to the panel, so a click that arrives after the panel is gone
        // does nothing.
        platform::Ref<MixingPanel> self(this);
        result->onClick.Add([self](UISlot* cell) {
            if (self) self->OnClickResult(cell);
        });
    }
}

void MixingPanel::OnDestroy() {
    ItemSlotPanel::OnDestroy();
    // Another panel may have become the instance since; its registration must survive this one's
    // end.
    if (instance.get() == this) instance = nullptr;
}

PlayerCharacterServices* MixingPanel::GetMixer() const { return player < 0 ? nullptr : PlayerCharacters().Get(player); }

void MixingPanel::ShowMixing(PlayerCharacterServices& mixer, MixingPot& pot, const std::string& uid) {
    // An empty uid names no storage and gives no key for the waiting unit, so the panel keeps its
    // present state.
    if (uid.empty()) return;
    player = PlayerCharacters().IdOf(mixer);
    mixing_pot = &pot;
    SetInventory(InventoryType::Storage, uid, pot.max_items);
    SetPlayer(&mixer);
    RefreshPanel();
    Show(false);
}

// ---- the waiting unit

const ItemData* MixingPanel::LoadResult() const {
    const PlayerData* data = PlayerData::Get();
    if (!data || inventory_uid.empty()) return nullptr;
    // A pot with uid "pot7" keeps its waiting unit's item id under "pot7_mixed".
    const std::string key = inventory_uid + kResultKey;
    return data->HasCustomString(key) ? ItemData::Get(data->GetCustomString(key)) : nullptr;
}

void MixingPanel::StoreResult(const ItemData* item) {
    crafed_item = item;
    PlayerData* data = PlayerData::Get();
    if (!data || inventory_uid.empty()) return;
    const std::string key = inventory_uid + kResultKey;
    if (item) data->SetCustomString(key, item->id);
    else data->RemoveCustomString(key);
}

// ---- refresh and hide

void MixingPanel::RefreshPanel() {
    ItemSlotPanel::RefreshPanel();
    // The save decides what is waiting, not the cached field, because the panel may have been
    // bound to another pot since the last refresh.
    crafed_item = LoadResult();
    if (ItemSlot* result = result_slot.get()) result->SetSlot(crafed_item, 1, false);
    // Must follow the update of the result cell: CanMix reads that cell and would otherwise judge
    // by the previous unit.
    if (mix_button) mix_button->interactable = CanMix();
    const MixingPot* pot = mixing_pot.get();
    const Selectable* select = pot ? pot->GetSelectable() : nullptr;
    const PlayerCharacterServices* mixer = GetMixer();
    if (!visible || !select || !mixer) return;
    // With a use range of 2 the panel closes beyond 2.4, so a player standing right at the edge of
    // the range keeps it open.
    const float range = kRangeMargin * select->GetUseRange(*mixer);
    if (platform::Vector3::Distance(select->transform().position(), mixer->Position()) > range) Hide(false);
}

void MixingPanel::Hide(bool instant) {
    ItemSlotPanel::Hide(instant);
    // Only the binding is dropped. The saved entry of a waiting unit stays and shows again when
    // ShowMixing binds the same uid.
    SetInventory(InventoryType::Storage, "", 0);
    CancelSelection();
}

// ---- mixing

bool MixingPanel::CanMix() const {
    const MixingPot* pot = mixing_pot.get();
    // A pot has one key for its waiting unit, so a second mix would overwrite the first. Both the
    // cell and the save have to be empty.
    if (!pot || (result_slot && result_slot->GetItem()) || LoadResult()) return false;
    const bool any = std::any_of(slots.begin(), slots.end(), [](const platform::Ref<UISlot>& s) {
        const auto* cell = dynamic_cast<const ItemSlot*>(s.get());
        return cell && cell->gameObject().activeSelf() && cell->GetItem();
    });
    // The button offers a mix only when some recipe of the pot can be paid.
    return any && std::any_of(pot->recipes.begin(), pot->recipes.end(), [this](const AssetRef<ItemData>& r) { return CanCraft(r.get()); });
}

void MixingPanel::OnClickMix() {
    // Asked again at the click, since the button's state dates from the last refresh. MixItems
    // itself does not look for a waiting unit.
    if (CanMix()) MixItems();
}

void MixingPanel::MixItems() {
    const MixingPot* pot = mixing_pot.get();
    if (!pot) return;
    const ItemData* chosen = nullptr;
    for (const AssetRef<ItemData>& recipe : pot->recipes) {
        if (CanCraft(recipe.get())) {
            chosen = recipe.get();
            PayCraftingCost(chosen);
            break;
        }
    }
    if (!chosen) return;
    // Has to come before the closing refresh, which reloads the result cell from the save and may
    // hide the panel, and hiding drops the uid that forms the key.
    StoreResult(chosen);
    if (ItemSlot* result = result_slot.get()) result->SetSlot(chosen, 1, false);
    if (pot->clear_on_mix) RemoveAll();
    RefreshPanel();
}

void MixingPanel::OnClickResult(UISlot*) {
    PlayerCharacterServices* mixer = GetMixer();
    ItemSlot* result = result_slot.get();
    const ItemData* item = result ? result->GetItem() : nullptr;
    PlayerInventoryServices* inventory = PlayerInventories().Get(player);
    // Everything is checked before anything moves, so a failed lookup leaves the unit waiting in
    // the cell.
    if (!mixer || !item || !inventory) return;
    inventory->GainItem(*item, 1, mixer->Position());
    result->SetSlot(nullptr, 0, false);
    // Without this the refresh below would load the same unit again and the player could take it
    // twice.
    StoreResult(nullptr);
    RefreshPanel();
}

// ---- recipe test and payment, on what the cells show

template <class Match>
int MixingPanel::CountMatching(Match match) const {
    int total = 0;
    for (const auto& s : slots) {
        const auto* cell = dynamic_cast<const ItemSlot*>(s.get());
        if (cell && cell->GetItem() && match(*cell->GetItem())) total += cell->GetQuantity();
    }
    return total;
}

template <class Match>
void MixingPanel::RemoveMatching(Match match, int quantity) {
    for (const auto& s : slots) {
        // Needing 3 from cells of 2 and 5, the first pass uses 2, the second uses 1 and leaves 4,
        // and the third stops here. If the cells hold too little the loop just ends, so callers
        // test with CanCraft first.
        if (quantity <= 0) break;
        auto* cell = dynamic_cast<ItemSlot*>(s.get());
        if (!cell || !cell->GetItem() || !match(*cell->GetItem())) continue;
        // Only what the recipe still needs: the rest of the stack stays in the pot.
        const int used = std::min(cell->GetQuantity(), quantity);
        UseItem(cell, used);
        quantity -= used;
        // The base version is called on purpose: this class's own refresh could hide the panel for
        // distance and unbind the storage in the middle of a payment.
        ItemSlotPanel::RefreshPanel();   // the cells show what is left before the next entry counts
    }
}

bool MixingPanel::HasItem(const ItemData* item, int quantity) const {
    return item && CountMatching([item](const ItemData& d) { return &d == item; }) >= quantity;
}

bool MixingPanel::HasItemInGroup(const GroupData* group, int quantity) const {
    return group && CountMatching([group](const ItemData& d) { return d.HasGroup(group); }) >= quantity;
}

void MixingPanel::RemoveItem(const ItemData* item, int quantity) {
    if (item) RemoveMatching([item](const ItemData& d) { return &d == item; }, quantity);
}

void MixingPanel::RemoveItemInGroup(const GroupData* group, int quantity) {
    if (group) RemoveMatching([group](const ItemData& d) { return d.HasGroup(group); }, quantity);
}

void MixingPanel::RemoveAll() {
    for (const auto& s : slots) {
        if (auto* cell = dynamic_cast<ItemSlot*>(s.get()); cell && cell->GetItem()) UseItem(cell, cell->GetQuantity());
    }
    ItemSlotPanel::RefreshPanel();
}

bool MixingPanel::CanCraft(const CraftData* item) const {
    if (!item) return false;
    const CraftCostData cost = item->GetCraftCost();
    PlayerCharacterCraft::GroupShares counts;
    bool ok = true;
    for (const auto& [definition, n] : cost.craft_items) {
        // Records what the named items claim from their groups, for the filler test below.
        PlayerCharacterCraft::AddCraftCostItemsGroups(counts, definition, n);
        ok = ok && HasItem(definition, n);
    }
    for (const auto& [group, n] : cost.craft_fillers) {
        // The group count includes the named items, so their share is added to the demand. A
        // recipe of 2 units of an item in the group plus 1 filler needs 3 group units; asking for
        // 1 would let a named unit count twice.
        ok = ok && HasItemInGroup(group, n + PlayerCharacterCraft::CountCraftCostGroup(counts, group));
    }
    return ok;
}

void MixingPanel::PayCraftingCost(const CraftData* item) {
    if (!item) return;
    const CraftCostData cost = item->GetCraftCost();
    // Named items go first. A filler paid earlier could take a unit of a named item that shares
    // its group and leave that entry short, although CanCraft had agreed.
    for (const auto& [definition, n] : cost.craft_items) RemoveItem(definition, n);
    for (const auto& [group, n] : cost.craft_fillers) RemoveItemInGroup(group, n);
}

}  // namespace Tillora
