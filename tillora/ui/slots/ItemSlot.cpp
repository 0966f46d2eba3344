/*
 * Draws one stack in a cell and answers which item, record and inventory stand behind it. The
 * panel pushes content in through SetSlot, then SetDurability and SetFilter, and the cell keeps
 * what it was last given. Record and inventory are not kept: each query looks them up through the
 * parent panel, so without an item-slot panel they come back null.
 */
#include "tillora/ui/slots/ItemSlot.h"

#include "platform/core/SceneObject.h"
#include "tillora/core/data/ItemData.h"
#include "tillora/core/save/InventoryData.h"
#include "tillora/ui/hub/TheUI.h"
#include "tillora/ui/slots/ItemSlotPanel.h"

namespace Tillora {

namespace {
template <class Part>
void SetShown(const platform::Ref<Part>& part, bool shown) {
    if (part) part->gameObject().SetActive(shown);
}
}  // namespace

void ItemSlot::SetSlot(const CraftData* data, int count, bool sel) {
    if (data) {
        const CraftData* previous_item = item;
        const int previous_quantity = quantity;
        item = data;
        quantity = count;
        durability = 0;
        if (icon) icon->sprite = data->icon;
        SetShown(icon, true);
        if (value) value->text = std::to_string(count);
        SetShown(value, count > 1);
        selected = sel;
        if (title) title->text = data->title;
        SetShown(title, sel);
        SetShown(default_icon, false);
        SetShown(dura, false);
        SetShown(filter, false);
        // A drop counts as well as a gain; an emptied cell does not animate.
        if (data != previous_item || count != previous_quantity) AnimateGain();
    } else {
        // The old sprite and texts stay in the hidden widgets; a later SetSlot with data
        // overwrites them before showing them.
        item = nullptr;
        quantity = 0;
        durability = 0;
        SetShown(icon, false);
        SetShown(value, false);
        SetShown(dura, false);
        SetShown(filter, false);
        SetShown(title, false);
        selected = false;
        SetShown(default_icon, true);
    }
    // Undoes the hiding done by the panel, which deactivates its cells in Awake and those past its
    // size on refresh.
    gameObject().SetActive(true);
}

void ItemSlot::SetSlotCustom(const Picture& picture, const std::string& text, int count, bool sel) {
    // Without an item the cell counts as empty: OnClick does not select it, and the next SetSlot
    // with data plays the gain animation.
    item = nullptr;
    quantity = count;
    durability = 0;
    if (icon) icon->sprite = picture;
    SetShown(icon, picture != nullptr);
    if (value) value->text = std::to_string(count);
    SetShown(value, count > 1);
    selected = sel;
    if (title) title->text = text;
    SetShown(title, sel);
    SetShown(dura, false);
    SetShown(filter, false);
    SetShown(default_icon, false);
    gameObject().SetActive(true);
}

void ItemSlot::SetDurability(int percent, bool show_value) {
    durability = static_cast<float>(percent);
    if (dura) dura->text = std::to_string(percent) + "%";
    SetShown(dura, show_value);
}

void ItemSlot::SetFilter(int filter_level) {
    if (!filter) return;
    SetShown(filter, filter_level > 0);
    if (filter_level <= 0) return;
    // Without a TheUI the tint is still shown, in the colour it already had.
    if (TheUI* ui = TheUI::Get()) filter->color = filter_level >= 2 ? ui->filter_red : ui->filter_yellow;
}

void ItemSlot::AnimateGain() {
    if (animator) animator->SetTrigger("Gain");
}

void ItemSlot::ShowTitle() { SetShown(title, true); }

void ItemSlot::Select() {
    selected = true;
    SetShown(title, true);
}

void ItemSlot::Unselect() {
    selected = false;
    SetShown(title, false);
}

const ItemData* ItemSlot::GetItem() const { return item ? item->GetItem() : nullptr; }

ItemSlotPanel* ItemSlot::GetItemPanel() const { return dynamic_cast<ItemSlotPanel*>(GetParent()); }

std::string ItemSlot::GetInventoryUID() const {
    ItemSlotPanel* panel = GetItemPanel();
    return panel ? panel->inventory_uid : std::string();
}

std::shared_ptr<InventoryData> ItemSlot::GetInventory() const {
    ItemSlotPanel* panel = GetItemPanel();
    return panel ? panel->GetInventory() : nullptr;
}

std::shared_ptr<InventoryItemData> ItemSlot::GetInventoryItem() const {
    std::shared_ptr<InventoryData> inventory = GetInventory();
    // The lookup goes by index, which for an equipment cell is the value of its equip slot.
    return inventory ? inventory->GetItem(index) : nullptr;
}

ActionSlot ItemSlot::AsActionSlot() const {
    ActionSlot slot;
    // This plain pointer does not keep the inventory alive, so build the ActionSlot right before
    // use instead of storing it.
    slot.inventory = GetInventory().get();
    slot.index = index;
    slot.quantity = quantity;
    slot.item = GetItem();
    slot.equipment = IsEquipSlot();
    return slot;
}

void ItemSlot::Start() {
    UISlot::Start();
    animator = GetComponent<platform::Animator>();
    if (highlight) {
        // The alpha has to be read before the first Update, which overwrites it with a value
        // derived from this one.
        highlight_opacity = highlight->color.a;
        SetShown(highlight, false);
    }
    SetShown(dura, false);
}

void ItemSlot::Update() {
    UISlot::Update();
    if (!highlight) return;
    SetShown(highlight, selected || key_hover);
    // With an own alpha of 0.5, a selected cell is lit at 0.5 and one that only has key hover at
    // 0.4.
    highlight->color.a = selected ? highlight_opacity : highlight_opacity * 0.8f;
}

void ItemSlot::Declare(platform::Declaration<ItemSlot>& d) {
    d.Inherit<UISlot>()
        .Field("icon", &ItemSlot::icon)
        .Field("value", &ItemSlot::value)
        .Field("title", &ItemSlot::title)
        .Field("dura", &ItemSlot::dura)
        .Field("default_icon", &ItemSlot::default_icon)
        .Field("highlight", &ItemSlot::highlight)
        .Field("filter", &ItemSlot::filter);
}

}  // namespace Tillora
