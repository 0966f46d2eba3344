/*
 * Runs a shop for one player at a time, trading single units against the gold in that player's
 * saved record. ShowShop stores the player's id, the offers and the group the merchant accepts;
 * RefreshPanel then rebuilds the cells from these and from the inventory. Clicking a cell only
 * selects it, and OnClickBuy does the trade through Buy or Sell, depending on the kind of cell.
 * Clicks and trade attempts end in RefreshPanel, which also drops a selection that no longer
 * matches its cell.
 */
#include "tillora/ui/shop/ShopPanel.h"

#include <string>

#include "platform/log/Log.h"
#include "tillora/core/data/GroupData.h"
#include "tillora/core/data/ItemData.h"
#include "tillora/core/save/InventoryData.h"
#include "tillora/core/save/PlayerCharacterData.h"
#include "tillora/core/save/PlayerData.h"
#include "tillora/core/seams/AudioServices.h"
#include "tillora/core/seams/PlayerCharacterServices.h"
#include "tillora/core/seams/PlayerInventoryServices.h"

namespace Tillora {

platform::Ref<ShopPanel> ShopPanel::instance;

namespace {
constexpr float kTradeVolume = 0.8f;
}  // namespace

void ShopPanel::Declare(platform::Declaration<ShopPanel>& d) {
    d.Inherit<UISlotPanel>()
        .Field("shop_title", &ShopPanel::shop_title)
        .Field("gold_value", &ShopPanel::gold_value)
        .Field("buy_slots", &ShopPanel::buy_slots)
        .Field("sell_slots", &ShopPanel::sell_slots)
        .Field("buy_sell_audio", &ShopPanel::buy_sell_audio)
        .Field("title", &ShopPanel::title)
        .Field("desc", &ShopPanel::desc)
        .Field("buy_cost", &ShopPanel::buy_cost)
        .Field("button", &ShopPanel::button)
        .Field("button_text", &ShopPanel::button_text)
        .Field("desc_group", &ShopPanel::desc_group)
        .Operation("OnClickBuy", &ShopPanel::OnClickBuy)
        .Operation("OnClickClose", &ShopPanel::OnClickClose);
}

ShopPanel* ShopPanel::Get() { return instance.get(); }

bool ShopPanel::IsAnyVisible() {
    const ShopPanel* panel = instance.get();
    return panel && panel->IsVisible();
}

void ShopPanel::Awake() {
    UISlotPanel::Awake();
    instance = this;
    for (const auto& slot : slots) {
        if (!slot) continue;
        // A cell of the wrong kind is only reported; it is hidden like the others and stays in the
        // panel.
        if (!dynamic_cast<ShopSlot*>(slot.get())) platform::Log::Error("ShopPanel " + name() + ": cell " + slot->name() + " is not a ShopSlot");
        slot->gameObject().SetActive(false);
    }
    // The handlers hold a Ref instead of a bare pointer, so an event that arrives after the panel
    // is gone does nothing.
    platform::Ref<ShopPanel> self(this);
    auto relay = [self](void (ShopPanel::*handler)(UISlot*)) {
        return [self, handler](UISlot* slot) {
            if (self) (self.get()->*handler)(slot);
        };
    };
    onClickSlot.Add(relay(&ShopPanel::OnClickSlot));
    onRightClickSlot.Add(relay(&ShopPanel::OnRightClickSlot));
    onPressAccept.Add(relay(&ShopPanel::OnAccept));
    onPressCancel.Add(relay(&ShopPanel::OnCancel));
}

void ShopPanel::OnDestroy() {
    UISlotPanel::OnDestroy();
    // Another panel may have taken over the instance since, and then it must keep it.
    if (instance.get() == this) instance = nullptr;
}

void ShopPanel::ShowShop(PlayerCharacterServices& player, const std::string& text, const std::vector<const ItemData*>& items,
                         const GroupData* sell_items) {
    current_player = PlayerCharacters().IdOf(player);
    buy_items = items;
    sell_group = sell_items;
    if (shop_title) shop_title->text = text;
    // The selection goes before the refresh, so a choice made in the last shop is not carried into
    // this one.
    ClearSelection();
    RefreshPanel();
    Show(false);
}

PlayerCharacterServices* ShopPanel::GetPlayer() const {
    return current_player < 0 ? nullptr : PlayerCharacters().Get(current_player);
}

PlayerCharacterData* ShopPanel::PlayerRecord() const {
    // A record needs both a live player and loaded save data; callers treat null as a shop that
    // cannot trade.
    if (!GetPlayer() || !PlayerData::Get()) return nullptr;
    return PlayerCharacterData::Get(current_player).get();
}

// Without a group the merchant takes any item; with one, only items that belong to it.
bool ShopPanel::CanSell(const ItemData* item) const { return item && (!sell_group || item->HasGroup(sell_group)); }

void ShopPanel::ClearSelection() {
    selected = nullptr;
    selected_item = nullptr;
    selected_sell = false;
}

// Switches all cells off and then turns on those that have an offer, so an inactive cell
// afterwards means it offers nothing. The selection check further down depends on this order.
void ShopPanel::RefreshPanel() {
    if (gold_value) gold_value->text = "0";
    for (const auto& cell : buy_slots) {
        if (cell) cell->gameObject().SetActive(false);
    }
    for (const auto& cell : sell_slots) {
        if (cell) cell->gameObject().SetActive(false);
    }
    PlayerCharacterData* record = PlayerRecord();
    if (!record) {
        if (desc_group) desc_group->SetActive(false);
        return;
    }
    if (gold_value) gold_value->text = std::to_string(record->gold);

    // Item i goes to cell i and the shorter list sets the limit: ten items in eight cells show the
    // first eight. A null item leaves its cell switched off instead of moving the later ones up.
    for (size_t i = 0; i < buy_items.size() && i < buy_slots.size(); ++i) {
        ShopSlot* cell = buy_slots[i].get();
        if (!cell || !buy_items[i]) continue;
        // Buy offers are drawn as active even when the player cannot afford them; FillDetails
        // disables the trade button instead.
        cell->SetSlot(buy_items[i], buy_items[i]->buy_cost, 1, false, true);
        cell->SetSelected(cell == selected.get());
    }
    if (std::shared_ptr<InventoryData> inventory = InventoryData::Get(InventoryType::Inventory, current_player)) {
        size_t j = 0;
        for (const auto& [slot, stack] : inventory->items) {
            (void)slot;
            if (j >= sell_slots.size()) break;
            // The cell is used up before the stack is checked. If the second of three stacks has
            // no known item, cells 0 and 2 are filled and cell 1 stays off.
            ShopSlot* cell = sell_slots[j++].get();
            const ItemData* item = stack ? ItemData::Get(stack->item_id) : nullptr;
            if (!cell || !item) continue;
            // A stack the merchant refuses is still listed, but faded and without its price.
            cell->SetSlot(item, item->sell_cost, stack->quantity, true, CanSell(item));
            cell->SetSelected(cell == selected.get());
        }
    }
    const ShopSlot* sel = selected.get();
    // Switching a cell off does not clear its item, so the active state has to be tested as well
    // as the item and the side of the trade.
    if (sel && (!sel->gameObject().activeSelf() || sel->GetItem() != selected_item || sel->IsSell() != selected_sell)) {
        if (ShopSlot* cell = selected.get()) cell->UnselectSlot();
        ClearSelection();
    }
    // Comes after the check above, so the details never describe a selection that was just
    // dropped.
    FillDetails(*record);
    // Gamepad players need the focus on this panel to move among its cells; it is taken only when
    // another panel, or none, has it.
    if (PlayerCharacterServices* player = GetPlayer(); player && player->IsGamePad() && GetFocusedPanel() != this) Focus();
}

void ShopPanel::FillDetails(PlayerCharacterData& record) {
    const ShopSlot* sel = selected.get();
    const ItemData* item = sel ? sel->GetItem() : nullptr;
    if (desc_group) desc_group->SetActive(item != nullptr);
    if (!item) return;
    if (title) title->text = item->title;
    if (desc) desc->text = item->desc;
    const bool sell = sel->IsSell();
    const int price = sell ? item->sell_cost : item->buy_cost;
    if (buy_cost) buy_cost->text = std::to_string(price);
    if (button_text) button_text->text = sell ? "SELL" : "BUY";
    PlayerInventoryServices* inventory = PlayerInventories().Get(current_player);
    // Gold equal to the price is enough: at a price of 50, a player with 50 can buy and one with
    // 49 cannot.
    const bool can_buy = record.gold >= price && inventory && CanReceive(*inventory, *item);
    // A sale needs a price of at least 1, so an item without a sell price cannot be given away for
    // nothing.
    if (button) button->interactable = sell ? (price >= 1 && CanSell(item)) : can_buy;
}

void ShopPanel::OnClickSlot(UISlot* uslot) {
    auto* cell = dynamic_cast<ShopSlot*>(uslot);
    // Choosing the selected cell again, or one without an item, clears the selection.
    if (!cell || cell == selected.get() || !cell->GetItem()) {
        ClearSelection();
    } else {
        selected = cell;
        selected_item = cell->GetItem();
        selected_sell = cell->IsSell();
    }
    RefreshPanel();
}

void ShopPanel::OnAccept(UISlot* cell) {
    // Accepting takes two presses: the first selects the cell, the second on the same cell trades.
    if (cell && cell == selected.get()) OnClickBuy();
    else OnClickSlot(cell);
}

void ShopPanel::OnCancel(UISlot*) {
    // Cancel goes back one step at a time, dropping a selection first and closing the shop on the
    // next press.
    if (selected) ClearSelection();
    else Hide(false);
}

void ShopPanel::OnClickBuy() {
    const ShopSlot* sel = selected.get();
    PlayerCharacterData* record = PlayerRecord();
    const ItemData* item = sel ? sel->GetItem() : nullptr;
    if (!record || !item) return;
    if (sel->IsSell()) Sell(*record, *item);
    else Buy(*record, *item);
}

void ShopPanel::Sell(PlayerCharacterData& record, const ItemData& item) {
    std::shared_ptr<InventoryData> inventory = InventoryData::Get(InventoryType::Inventory, current_player);
    // Accept presses reach this point without looking at the button's interactable state, and the
    // inventory may have changed since the last refresh, so the sale is checked in full here. A
    // refused sale changes no gold or items and just redraws.
    if (!inventory || !inventory->HasItem(item.id, 1) || item.sell_cost < 1 || !CanSell(&item)) {
        RefreshPanel();
        return;
    }
    // One press sells one unit: with 30 gold and a sell price of 12, a stack of 5 becomes 4 and
    // the gold 42.
    record.gold += item.sell_cost;
    inventory->RemoveItem(item.id, 1);
    if (AudioServices* audio = Audio(); audio && buy_sell_audio) audio->PlaySFX("shop", buy_sell_audio, kTradeVolume, true);
    RefreshPanel();
}

// A bought unit that fits nowhere is dropped at the player's feet; one that cannot lie in the
// world would be lost, so it is not sold at all.
bool ShopPanel::CanReceive(const PlayerInventoryServices& inventory, const ItemData& item) {
    return inventory.CanTakeItem(item, 1) || item.CanBeDropped();
}

void ShopPanel::Buy(PlayerCharacterData& record, const ItemData& item) {
    PlayerCharacterServices* player = GetPlayer();
    PlayerInventoryServices* inventory = PlayerInventories().Get(current_player);
    // Repeats the tests behind the button for the same reason as in Sell, so gold is taken only
    // when the unit can be received.
    if (!player || !inventory || record.gold < item.buy_cost || !CanReceive(*inventory, item)) {
        RefreshPanel();
        return;
    }
    record.gold -= item.buy_cost;
    // The player's position is passed along for a unit that does not fit in the inventory.
    inventory->GainItem(item, 1, player->Position());
    if (AudioServices* audio = Audio(); audio && buy_sell_audio) audio->PlaySFX("shop", buy_sell_audio, kTradeVolume, true);
    RefreshPanel();
}

void ShopPanel::Hide(bool instant) {
    UISlotPanel::Hide(instant);
    // With no player id, PlayerRecord gives null and OnClickBuy does nothing until ShowShop sets a
    // player again.
    current_player = -1;
}

}  // namespace Tillora
