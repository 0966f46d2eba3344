/*
 * Ties a panel of item cells to one stored inventory and turns clicks and drags into moves, merges
 * and item actions. Start wires the events; InitPanel, called there and at each Update, finds the
 * player, and derived panels extend it to bind their inventory. RefreshPanel copies records into
 * cells, while moves change the inventory data and not the cells, so their result shows at the
 * next refresh. Panels share a static list from Awake to OnDestroy, which lets a click in one
 * panel act on the cell selected in another.
 */
#include "tillora/ui/slots/ItemSlotPanel.h"

#include <algorithm>
#include <optional>

#include "platform/log/Log.h"
#include "tillora/core/actions/AAction.h"
#include "tillora/core/actions/MAction.h"
#include "tillora/core/data/ItemData.h"
#include "tillora/core/ids/UniqueID.h"
#include "tillora/core/save/InventoryData.h"
#include "tillora/core/seams/PlayerInventoryServices.h"
#include "tillora/world/selectable/Selectable.h"
#include "tillora/core/seams/PlayerCharacterServices.h"
#include "tillora/player/controls/PlayerControlsMouse.h"
#include "tillora/player/inventory/PlayerCharacterInventory.h"
#include "tillora/core/save/PlayerData.h"
#include "tillora/ui/hub/TheUI.h"
#include "tillora/ui/hud/PlayerUI.h"
#include "tillora/ui/slots/EquipSlotUI.h"
#include "tillora/ui/slots/ItemActionList.h"
#include "tillora/ui/slots/ItemSlot.h"
#include "tillora/ui/slots/PlayerSlotSelection.h"

namespace Tillora {

std::vector<ItemSlotPanel*> ItemSlotPanel::slot_panels;

namespace {

ItemSlot* AsItemSlot(UISlot* slot) { return dynamic_cast<ItemSlot*>(slot); }

bool IsEquipment(const InventoryData& inventory) { return inventory.type == InventoryType::Equipment; }

}  // namespace

// ---- binding

void ItemSlotPanel::SetInventory(InventoryType type, const std::string& uid, int size) {
    inventory_type = type;
    inventory_uid = uid;
    inventory_size = size;
    // The size also goes into the stored inventory, if there is one, so that panel and data agree
    // on it.
    if (std::shared_ptr<InventoryData> inventory = InventoryData::Get(type, uid)) inventory->size = size;
}

void ItemSlotPanel::SetPlayer(PlayerCharacterServices* player) {
    current_player = player ? PlayerCharacters().IdOf(*player) : -1;
}

PlayerCharacterServices* ItemSlotPanel::GetPlayer() const {
    return current_player < 0 ? nullptr : PlayerCharacters().Get(current_player);
}

bool ItemSlotPanel::IsPlayerSet() const { return GetPlayer() != nullptr; }

// Gives 0 when no player is set, so 0 alone does not prove there is one; test IsPlayerSet where
// that matters.
int ItemSlotPanel::GetPlayerID() const { return IsPlayerSet() ? current_player : 0; }

std::shared_ptr<InventoryData> ItemSlotPanel::GetInventory() const {
    if (!IsInventorySet()) return nullptr;
    return InventoryData::Get(inventory_type, inventory_uid);
}

void ItemSlotPanel::InitPanel() {
    // The check looks the player up afresh, so a panel whose player is gone gets one assigned
    // again at a later Update.
    if (IsPlayerSet()) return;
    // A panel of a player's interface serves that player; a free panel serves the first one.
    const PlayerUI* ui = GetComponentInParent<PlayerUI>(true);
    SetPlayer(ui ? PlayerCharacters().Get(ui->player_id) : PlayerCharacters().First());
}

PlayerCharacterServices* ItemSlotPanel::PlayerWithSavedInventory() const {
    PlayerCharacterServices* player = GetPlayer();
    const PlayerData* data = PlayerData::Get();
    // The save must already hold inventories for this player; until then the result is null and
    // the derived InitPanel tries again at the next Update.
    return player && data && data->HasInventory(current_player) ? player : nullptr;
}

void ItemSlotPanel::BindOwnInventory(InventoryType type, const std::shared_ptr<InventoryData>& inventory) {
    if (!inventory) return;
    SetInventory(type, inventory->uid, inventory->size);
    Show(true);
}

// ---- refresh

void ItemSlotPanel::RefreshPanel() {
    std::shared_ptr<InventoryData> inventory = GetInventory();
    if (!inventory) return;
    // Records are read by position in the panel, whereas clicks and moves use the cell's index, so
    // the two must match for a cell to act on what it shows. With a size of 10 and 15 cells, cells
    // 0 to 9 show even when empty, and cells 10 to 14 only while they hold a known item.
    for (size_t k = 0; k < slots.size(); ++k) {
        ItemSlot* cell = AsItemSlot(slots[k].get());
        if (!cell) continue;
        const int position = static_cast<int>(k);
        std::shared_ptr<InventoryItemData> record = inventory->GetItem(position);
        const ItemData* data = record ? ItemData::Get(record->item_id) : nullptr;
        if (record && data) {
            ShowRecord(*cell, *record, *data);
        } else if (position < inventory_size) {
            cell->SetSlot(nullptr, 0, false);
        } else {
            cell->gameObject().SetActive(false);
        }
    }
    // Checked after the loop, when the cells carry their new contents: a selected stack that has
    // been used up takes the selection with it.
    ItemSlot* selected = GetSlotByIndex(selected_slot);
    if (selected && !selected->GetItem()) CancelSelection();
}

void ItemSlotPanel::ShowRecord(ItemSlot& cell, const InventoryItemData& record, const ItemData& data) const {
    const bool sel = cell.index == selected_slot || cell.index == selected_right_slot;
    // SetSlot has to come first, since it zeroes the durability and hides the percentage and the
    // tint that the next two calls set.
    cell.SetSlot(&data, record.quantity, sel);
    cell.SetDurability(data.GetDurabilityPercent(record.durability), ShouldShowDurability(&data, record.durability));
    cell.SetFilter(GetFilterLevel(&data, record.durability));
}

bool ItemSlotPanel::ShouldShowDurability(const ItemData* item, float durability) {
    if (!item || !item->HasDurability()) return false;
    const int p = item->GetDurabilityPercent(durability);
    // Spoiling items show the number only from 50 down, so 60 stays hidden; other items show it
    // from 99 down. At 100 nothing is shown.
    return p < 100 && (p <= 50 || item->durability_type != DurabilityType::Spoilage);
}

int ItemSlotPanel::GetFilterLevel(const ItemData* item, float durability) {
    if (!item || !item->HasDurability() || item->durability_type != DurabilityType::Spoilage) return 0;
    const int p = item->GetDurabilityPercent(durability);
    // For example, 41 gives no tint, 40 gives level 1 and 20 gives level 2.
    if (p > 40) return 0;
    return p <= 20 ? 2 : 1;
}

// ---- cell events

namespace {

void HideActionList(int player_id) {
    if (ItemActionList* list = ItemActionLists().Get(player_id)) list->HideActions(false);
}

}  // namespace

void ItemSlotPanel::OnClick(UISlot* uslot) {
    if (!uslot) return;
    // Saved before the reset below, because the comparison further down still needs it.
    const int right = selected_right_slot;
    HideActionList(GetPlayerID());
    selected_right_slot = -1;
    // Searches the panels of the whole interface, so a stack picked in one panel can be put down
    // in another.
    ItemSlot* selected = GetSelectedSlotInAllPanels();
    // Clicking the cell whose action list was open only closes the list and leaves nothing
    // selected in this panel.
    if (right >= 0 && uslot->index == right) {
        selected_slot = -1;
        return;
    }
    ItemSlot* cell = AsItemSlot(uslot);
    // With a cell already selected, this click names the target. Clicking the selected cell itself
    // also comes here, and MergeSlots then deselects it. The event fires whether or not anything
    // moved.
    if (selected) {
        MergeSlots(selected, cell);
        if (cell) onMergeSlot.Invoke(*selected, *cell);
        return;
    }
    if (!cell || !cell->item) return;
    CancelSelectionAll();
    // The index is set before the auto action runs, so an action that cancels the selection is not
    // overruled afterwards.
    selected_slot = cell->index;
    const ItemData* data = cell->GetItem();
    PlayerCharacterServices* player = GetPlayer();
    if (data && player) {
        const ActionSlot slot = cell->AsActionSlot();
        // A plain click runs the select part of the auto action; a right click runs DoAction
        // instead.
        if (const AAction* action = data->FindAutoAction(*player, slot)) action->DoSelectAction(*player, slot);
    }
    onSelectSlot.Invoke(*cell);
}

void ItemSlotPanel::OnClickRight(UISlot* uslot) {
    // Clears this panel only; a cell selected in another panel stays selected.
    CancelSelection();
    HideActionList(GetPlayerID());
    ItemSlot* cell = AsItemSlot(uslot);
    const ItemData* data = cell ? cell->GetItem() : nullptr;
    if (!data) return;
    if (PlayerCharacterServices* player = GetPlayer()) {
        const ActionSlot slot = cell->AsActionSlot();
        if (const AAction* action = data->FindAutoAction(*player, slot)) action->DoAction(*player, slot);
    }
    // The auto action may have used the stack up: the list opens only on a record still there.
    if (!cell->GetInventoryItem() || data->actions.empty()) return;
    selected_right_slot = cell->index;
    if (ItemActionList* list = ItemActionLists().Get(GetPlayerID())) list->ShowActions(*cell);
}

void ItemSlotPanel::OnDragStart(UISlot*) { CancelSelection(); }

void ItemSlotPanel::OnDragEnd(UISlot* uslot) {
    PlayerControlsMouse* mouse = PlayerControlsMouse::Get();
    // Only a release over the world is handled here; a drop on another cell arrives through
    // OnDragTo.
    if (!mouse || mouse->IsMouseOverUI()) return;
    ItemSlot* cell = AsItemSlot(uslot);
    const ItemData* data = cell ? cell->GetItem() : nullptr;
    PlayerCharacterServices* player = GetPlayer();
    if (!data || !player) return;
    // The pointer's casts are made at its own events: cast again where the drag was let go.
    mouse->RaycastFloorPos();
    mouse->RaycastSelectables();
    Selectable* target = mouse->GetNearestRaycastList(mouse->GetPointingPos());
    const MAction* action = data->FindMergeAction(target);
    // The target must already be in use range: a drop on something farther away is ignored, and
    // the player is not sent there.
    if (!target || !action || !target->IsInUseRange(*player)) return;
    const ActionSlot slot = cell->AsActionSlot();
    if (action->CanDoAction(*player, slot, target)) action->DoAction(*player, slot, *target);
}

void ItemSlotPanel::OnDragTo(UISlot* uslot, UISlot* utarget) {
    ItemSlot* dragged = AsItemSlot(uslot);
    ItemSlot* target = AsItemSlot(utarget);
    MergeSlots(dragged, target);
    if (dragged && target) onMergeSlot.Invoke(*dragged, *target);
}

void ItemSlotPanel::OnCancel(UISlot*) {
    CancelSelectionAll();
    UISlotPanel::UnfocusAll();
}

// ---- merging

void ItemSlotPanel::MergeSlots(ItemSlot* slot_s, ItemSlot* slot_t) {
    // The cases are tried in order: same cell, same item, a merge action of either item, then a
    // plain move. The first that applies ends the call, so reordering them changes what a drop
    // does.
    PlayerCharacterServices* player = GetPlayer();
    if (!slot_s || !slot_t || !player) return;
    // Cells outside a panel's numbering (index -1) and cells of unbound panels hold no record that
    // a move could take or land in.
    if (slot_s->index < 0 || slot_t->index < 0 || !slot_s->GetInventory() || !slot_t->GetInventory()) return;

    const ItemData* a = slot_s->GetItem();
    const ItemData* b = slot_t->GetItem();
    if (a && b) {
        const MAction* ma = a->FindMergeAction(b);
        const MAction* mb = b->FindMergeAction(a);
        if (slot_s == slot_t) {
            CancelSelection();
            return;
        }
        // Under limit_one_item equal items are not stacked; they can still meet through a merge
        // action below.
        if (a == b && !limit_one_item) {
            CombineItems(slot_s, slot_t);
            return;
        }
        const ActionSlot s = slot_s->AsActionSlot();
        const ActionSlot t = slot_t->AsActionSlot();
        // The action of the moved item is tried first. If it cannot run, the target's own action
        // is tried with the roles exchanged, so it does not matter which of the two was dragged.
        if (ma && ma->CanDoAction(*player, s, t)) {
            DoMergeAction(ma, slot_s, slot_t);
            return;
        }
        if (mb && mb->CanDoAction(*player, t, s)) {
            DoMergeAction(mb, slot_t, slot_s);
            return;
        }
    }
    // Equal here means two empty cells, or the same item on both sides under limit_one_item;
    // neither leaves anything to move.
    if (a == b) return;
    const bool one_each = slot_s->quantity <= 1 && slot_t->quantity <= 1;
    const bool same_inventory = !limit_one_item || slot_s->GetInventory() == slot_t->GetInventory();
    // Under limit_one_item, between two inventories, single units swap whole, as 1 against 1. A
    // stack of 5 dropped on an empty cell sends one unit through SetOneItem, and dropped on a
    // different item it stays where it is.
    if (same_inventory || one_each) {
        SwapItems(slot_s, slot_t);
    } else if (!b) {
        SetOneItem(slot_s, slot_t);
    }
}

void ItemSlotPanel::DoMergeAction(const MAction* action, ItemSlot* slot_action, ItemSlot* slot_other) {
    PlayerCharacterServices* player = GetPlayer();
    if (!action || !slot_action || !slot_other || !player) return;
    action->DoAction(*player, slot_action->AsActionSlot(), slot_other->AsActionSlot());
    // The action may have used up or changed either stack, so the selection is not carried over.
    CancelPlayerSelection();
}

namespace {

// The two cells' inventories and the player's inventory part that a move needs.
struct MoveParts {
    std::shared_ptr<InventoryData> from, to;
    PlayerCharacterInventory* player = nullptr;
    explicit operator bool() const { return from && to && player; }
};

MoveParts PartsOf(const ItemSlot* from, const ItemSlot* to, PlayerCharacterInventory* player) {
    return {from ? from->GetInventory() : nullptr, to ? to->GetInventory() : nullptr, player};
}

// A move into the equipment equips the item; one out of an equipment cell unequips it into the
// target cell. False when neither side is the equipment.
bool MoveEquipment(const MoveParts& m, const ItemSlot& from, const ItemSlot& to) {
    // Tested first, so a move between two equipment cells also ends here. EquipItem receives only
    // the source; the cell the item was dropped on is not passed along.
    if (IsEquipment(*m.to)) {
        m.player->EquipItem(m.from.get(), from.index);
        return true;
    }
    // IsEquipSlot is what makes the cast below valid, so a class that overrides it to return true
    // must derive from EquipSlotUI.
    if (IsEquipment(*m.from) && from.IsEquipSlot()) {
        m.player->UnequipItemTo(m.to.get(), static_cast<const EquipSlotUI&>(from).equip_slot, to.index);
        return true;
    }
    return false;
}

}  // namespace

void ItemSlotPanel::CombineItems(ItemSlot* slot1, ItemSlot* slot2) {
    const MoveParts m = PartsOf(slot1, slot2, PlayerInventory());
    // Equipment does not stack: if either side is equipment, nothing moves and the selection
    // stays.
    if (!m || IsEquipment(*m.from) || IsEquipment(*m.to)) return;
    m.player->CombineItems(m.from.get(), slot1->index, m.to.get(), slot2->index);
    CancelPlayerSelection();
}

void ItemSlotPanel::SwapItems(ItemSlot* slot1, ItemSlot* slot2) {
    const MoveParts m = PartsOf(slot1, slot2, PlayerInventory());
    if (!m || !slot2->GetItemPanel()) return;
    // Equipment moves go through equip and unequip; the plain swap is left for two ordinary
    // inventories.
    if (!MoveEquipment(m, *slot1, *slot2)) m.player->SwapItems(m.from.get(), slot1->index, m.to.get(), slot2->index);
    CancelPlayerSelection();
}

void ItemSlotPanel::SetOneItem(ItemSlot* slot_select, ItemSlot* slot_target) {
    const MoveParts m = PartsOf(slot_select, slot_target, PlayerInventory());
    if (!m) return;
    std::shared_ptr<InventoryItemData> record = m.from->GetItem(slot_select->index);
    // Needs a unit to give and a target that shows as empty.
    if (!record || record->quantity <= 0 || slot_target->GetItem()) return;
    if (!MoveEquipment(m, *slot_select, *slot_target)) {
        // A unit split from a stack of 2 or more gets a new uid, as the remaining stack keeps its
        // own. A single unit moves whole and takes its uid along.
        const std::string uid = record->quantity >= 2 ? UniqueID::GenerateUniqueID(11, 17) : record->uid;
        // The unit lands first and leaves its stack only once the target holds it: a target slot
        // that refuses it (a record of another id that shows as empty) keeps the stack whole.
        const int target = slot_target->index;
        std::shared_ptr<InventoryItemData> before = m.to->GetItem(target);
        const int held = before && before->item_id == record->item_id ? before->quantity : 0;
        m.to->AddItemAt(record->item_id, target, 1, record->durability, uid);
        std::shared_ptr<InventoryItemData> after = m.to->GetItem(target);
        // Exactly one more than before must be there: 0 becomes 1, or 3 becomes 4. Otherwise the
        // source is left untouched and the selection stays.
        if (!after || after->item_id != record->item_id || after->quantity != held + 1) return;
        m.from->RemoveItemAt(slot_select->index, 1);
    }
    // A stack of 3 stays selected after giving one unit, so the next click can place another.
    if (record->quantity <= 1) CancelPlayerSelection();
}

void ItemSlotPanel::UseItem(ItemSlot* slot, int quantity) {
    std::shared_ptr<InventoryData> inventory = slot ? slot->GetInventory() : nullptr;
    if (inventory && IsPlayerSet()) inventory->RemoveItemAt(slot->index, quantity);
}

// ---- selection

void ItemSlotPanel::CancelSelection() {
    // Only the indices change here; the cells lose their selected look when the next refresh
    // passes them through SetSlot.
    selected_slot = -1;
    selected_right_slot = -1;
}

void ItemSlotPanel::CancelPlayerSelection() {
    CancelSelection();
    if (!IsPlayerSet()) return;
    // The interface keeps a selection of its own for the player, so it is told as well.
    if (PlayerInterfaceServices* ui = PlayerInterfaces().Get(GetPlayerID())) ui->CancelSelection();
}

ItemSlot* ItemSlotPanel::GetSelectedSlot() const { return GetSlotByIndex(selected_slot); }

ItemSlot* ItemSlotPanel::GetSlotByIndex(int index) const {
    for (const auto& slot : slots) {
        // The first cell with this index decides: if it is not an ItemSlot, the result is null and
        // the search ends.
        if (slot && slot->index == index) return AsItemSlot(slot.get());
    }
    return nullptr;
}

platform::Vector3 ItemSlotPanel::GetSlotWorldPosition(int index) const {
    ItemSlot* slot = GetSlotByIndex(index);
    // A missing cell gives the zero vector, which a caller cannot tell from a cell placed at the
    // origin.
    return slot ? slot->transform().position() : platform::Vector3::zero;
}

void ItemSlotPanel::CancelSelectionAll() {
    for (ItemSlotPanel* panel : slot_panels) panel->CancelSelection();
}

ItemSlot* ItemSlotPanel::GetSelectedSlotInAllPanels() {
    // Panels are searched in the order they were created, and the first one with a selected cell
    // wins.
    for (ItemSlotPanel* panel : slot_panels) {
        if (ItemSlot* slot = panel->GetSelectedSlot()) return slot;
    }
    return nullptr;
}

ItemSlot* ItemSlotPanel::GetDragSlotInAllPanels() {
    for (ItemSlotPanel* panel : slot_panels) {
        if (ItemSlot* slot = AsItemSlot(panel->GetDragSlot())) return slot;
    }
    return nullptr;
}

ItemSlotPanel* ItemSlotPanel::Get(InventoryType type) {
    // Goes by type alone, whoever the player is: with two panels of one type, the one created
    // first is returned.
    auto it = std::find_if(slot_panels.begin(), slot_panels.end(), [type](const ItemSlotPanel* p) { return p->inventory_type == type; });
    return it == slot_panels.end() ? nullptr : *it;
}

ItemSlotPanel* ItemSlotPanel::Get(const std::string& uid) {
    auto it = std::find_if(slot_panels.begin(), slot_panels.end(), [&uid](const ItemSlotPanel* p) { return p->inventory_uid == uid; });
    return it == slot_panels.end() ? nullptr : *it;
}

// ---- lifecycle

void ItemSlotPanel::Awake() {
    UISlotPanel::Awake();
    slot_panels.push_back(this);
    for (const auto& slot : slots) {
        if (!slot) continue;
        // Every cell must be an item cell; another kind is left out of every rule here.
        if (!AsItemSlot(slot.get())) {
            platform::Log::Error("ItemSlotPanel " + name() + ": cell " + slot->name() + " is not an ItemSlot");
        }
        // Cells start hidden and appear once a refresh fills them or finds them within the
        // inventory size.
        slot->gameObject().SetActive(false);
    }
}

void ItemSlotPanel::Start() {
    UISlotPanel::Start();
    platform::Ref<ItemSlotPanel> self(this);
    // Wraps a handler so that it runs only while the panel exists. It fits events with one slot;
    // onDragTo passes two and is wired by hand below.
    auto relay = [self](void (ItemSlotPanel::*handler)(UISlot*)) {
        return [self, handler](UISlot* slot) {
            if (self) (self.get()->*handler)(slot);
        };
    };
    onClickSlot.Add(relay(&ItemSlotPanel::OnClick));
    onPressAccept.Add(relay(&ItemSlotPanel::OnClick));
    onRightClickSlot.Add(relay(&ItemSlotPanel::OnClickRight));
    onDoubleClickSlot.Add(relay(&ItemSlotPanel::OnClickRight));
    onLongClickSlot.Add(relay(&ItemSlotPanel::OnClickRight));
    onPressUse.Add(relay(&ItemSlotPanel::OnClickRight));
    onDragStart.Add(relay(&ItemSlotPanel::OnDragStart));
    onDragEnd.Add(relay(&ItemSlotPanel::OnDragEnd));
    onDragTo.Add([self](UISlot* slot, UISlot* target) {
        if (self) self->OnDragTo(slot, target);
    });
    onPressCancel.Add(relay(&ItemSlotPanel::OnCancel));
    SubscribeMouse();
    InitPanel();
}

void ItemSlotPanel::SubscribeMouse() {
    // Update calls this again until the mouse controls exist; the stored reference then keeps the
    // handler from being added twice.
    if (mouse) return;
    mouse = PlayerControlsMouse::Get();
    if (!mouse) return;
    platform::Ref<ItemSlotPanel> self(this);
    right_click_token = mouse->onRightClick.Add([self](platform::Vector3) {
        if (self) self->CancelSelection();
    });
}

PlayerCharacterInventory* ItemSlotPanel::PlayerInventory() const {
    // Needed because GetPlayerID falls back to 0, which would otherwise fetch the inventory of
    // player 0.
    if (!IsPlayerSet()) return nullptr;
    return dynamic_cast<PlayerCharacterInventory*>(PlayerInventories().Get(GetPlayerID()));
}

void ItemSlotPanel::Update() {
    UISlotPanel::Update();
    SubscribeMouse();
    InitPanel();
    // The selection is registered once a player is known, then held until OnDestroy releases it.
    if (IsPlayerSet() && !own_selection) own_selection = PlayerSlotSelection::RegisterIfMissing(GetPlayerID());
}

void ItemSlotPanel::OnDestroy() {
    UISlotPanel::OnDestroy();
    // Leaving the list is essential, as the static searches call into its plain pointers without a
    // check.
    std::erase(slot_panels, this);
    own_selection.reset();
    if (mouse) mouse->onRightClick.Remove(right_click_token);
}

void ItemSlotPanel::Declare(platform::Declaration<ItemSlotPanel>& d) {
    d.Inherit<UISlotPanel>().Field("limit_one_item", &ItemSlotPanel::limit_one_item).Field("inventory_size", &ItemSlotPanel::inventory_size);
}

}  // namespace Tillora
