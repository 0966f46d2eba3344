/*
 * Draws one shop offer and remembers what it stands for, so that the panel can read the item and
 * the trade side back. SetSlot writes the offer into whichever parts exist and switches the cell
 * on. Update then shows the highlight and title by the selected and key_hover states, so changes
 * to those need no further call.
 */
#include "tillora/ui/shop/ShopSlot.h"

#include <string>

#include "platform/core/SceneObject.h"
#include "tillora/core/data/ItemData.h"

namespace Tillora {

namespace {
template <class Part>
void SetShown(const platform::Ref<Part>& part, bool shown) {
    // Switches the part's own object, not the cell, and skips a part that was never set.
    if (part) part->gameObject().SetActive(shown);
}
}  // namespace

void ShopSlot::Declare(platform::Declaration<ShopSlot>& d) {
    d.Inherit<UISlot>()
        .Field("icon", &ShopSlot::icon)
        .Field("quantity", &ShopSlot::quantity)
        .Field("title", &ShopSlot::title)
        .Field("cost", &ShopSlot::cost)
        .Field("highlight", &ShopSlot::highlight);
}

// An item is itself a CraftData, so it is returned as it is; an empty cell gives null.
const CraftData* ShopSlot::GetCraftable() const { return item; }

void ShopSlot::SetSlot(const ItemData* new_item, int price, int count, bool sell, bool active) {
    if (new_item) {
        // Compared before item is overwritten below. Redrawing the same item after a trade
        // therefore plays no gain animation, while a different item does.
        const bool changed = new_item != item;
        if (icon) {
            icon->sprite = new_item->icon;
            platform::Color c = icon->color;
            // Only the alpha changes, so the tint set on the icon is kept.
            c.a = active ? 1 : kInactiveAlpha;
            icon->color = c;
            SetShown(icon, true);
        }
        if (quantity) {
            quantity->text = std::to_string(count);
            // A single unit shows no number: a count of 1 hides the text, 2 shows "2".
            SetShown(quantity, count > 1);
        }
        if (cost) {
            cost->text = std::to_string(price);
            SetShown(cost, active);
        }
        item = new_item;
        is_sell = sell;
        if (title) {
            title->text = new_item->title;
            SetShown(title, selected);
        }
        if (changed) AnimateGain();
    } else {
        item = nullptr;
        if (quantity) SetShown(quantity, false);
        if (cost) SetShown(cost, false);
        if (icon) SetShown(icon, false);
        // An emptied cell must not stay selected, or Update would show its highlight and title
        // again.
        UnselectSlot();
        if (highlight) SetShown(highlight, false);
        if (title) SetShown(title, false);
    }
    // Runs for an empty offer too: the cell stays on with its parts hidden, and hiding it
    // altogether is left to the caller.
    gameObject().SetActive(true);
}

void ShopSlot::AnimateGain() {
    // The animator is fetched in Start, so a cell filled before then plays nothing.
    if (animator) animator->SetTrigger("Gain");
}

void ShopSlot::Start() {
    UISlot::Start();
    animator = GetComponent<platform::Animator>();
    if (highlight) SetShown(highlight, false);
    if (title) SetShown(title, false);
}

void ShopSlot::Update() {
    UISlot::Update();
    if (highlight) SetShown(highlight, selected || key_hover);
    if (title) SetShown(title, selected);
}

}  // namespace Tillora
