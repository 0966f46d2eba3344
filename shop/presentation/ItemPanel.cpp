/*
 * Shows one count for each kind of goods and hides the entry of a kind that has none. Code can
 * call SetText with a stack type, while the setters for a single kind are also declared as
 * operations. Both ways end in Show, which alone writes the number and switches the entry.
 */
#include "shop/presentation/ItemPanel.h"

#include <string>

#include "platform/content/Declaration.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

void ItemPanel::SetText(StackType stackType, int value) {
    switch (stackType) {
        case StackType::Pants: SetPantsStackCount(value); break;
        case StackType::TShirt: SetTshirtStackCount(value); break;
        case StackType::Dress: SetDressStackCount(value); break;
        case StackType::Skirt: SetSkirtStackCount(value); break;
        case StackType::WoolPack: SetWoolPackStackCount(value); break;
        // A type without a label on this panel is ignored.
        default: break;
    }
}

void ItemPanel::SetPantsStackCount(int value) { Show(pantsText, value); }
void ItemPanel::SetTshirtStackCount(int value) { Show(tshirtText, value); }
void ItemPanel::SetDressStackCount(int value) { Show(dressText, value); }
void ItemPanel::SetSkirtStackCount(int value) { Show(skirtText, value); }
void ItemPanel::SetWoolPackStackCount(int value) { Show(woolPackText, value); }

void ItemPanel::Show(const platform::Ref<platform::Text>& text, int value) {
    platform::Text* label = text.get();
    if (!label) return;
    label->text = std::to_string(value);
    platform::Transform* holder = label->transform().parent();
    // The label's parent is switched when there is one, so whatever else lies under it disappears
    // with the number; a label without a parent is switched itself.
    platform::SceneObject& shown = holder ? holder->gameObject() : label->gameObject();
    // A count of 3 shows the entry, 0 or less hides it; the text has been updated in either case.
    shown.SetActive(value > 0);
}

void ItemPanel::Declare(platform::Declaration<ItemPanel>& d) {
    d.Field("woolPackText", &ItemPanel::woolPackText)
        .Field("tshirtText", &ItemPanel::tshirtText)
        .Field("dressText", &ItemPanel::dressText)
        .Field("pantsText", &ItemPanel::pantsText)
        .Field("skirtText", &ItemPanel::skirtText);
    d.Operation("SetPantsStackCount", &ItemPanel::SetPantsStackCount)
        .Operation("SetTshirtStackCount", &ItemPanel::SetTshirtStackCount)
        .Operation("SetDressStackCount", &ItemPanel::SetDressStackCount)
        .Operation("SetSkirtStackCount", &ItemPanel::SetSkirtStackCount)
        .Operation("SetWoolPackStackCount", &ItemPanel::SetWoolPackStackCount);
}
