/*
 * Turns a list of actions into a row of buttons that can be chosen. ButtonsOf picks the usable
 * cells out of a panel, and Fill hides them all and hands them out in order to the actions that
 * qualify, switching each one on through SetButton. Between fills a button only keeps its
 * highlight in step with key_hover, frame by frame.
 */
#include "tillora/ui/selectors/ActionSelectorButton.h"

#include "platform/log/Log.h"
#include "platform/core/SceneObject.h"

namespace Tillora {

void ActionSelectorButton::SetButton(const AssetRef<SAction>& a) {
    action = a;
    // A null action gives an empty title, but the button is still switched on below.
    if (platform::Text* t = title.get()) t->text = a ? a->title : std::string();
    gameObject().SetActive(true);
}

void ActionSelectorButton::Awake() {
    UISlot::Awake();
    ShowHighlight(false);
}

void ActionSelectorButton::Update() {
    UISlot::Update();
    ShowHighlight(key_hover);
}

// The highlight is its own object; one placed on the button itself would hide the button.
void ActionSelectorButton::ShowHighlight(bool shown) const {
    platform::Image* h = highlight.get();
    if (!h || &h->gameObject() == &gameObject()) return;
    // This runs on each frame, so the object is touched only when its state really changes.
    if (h->gameObject().activeSelf() != shown) h->gameObject().SetActive(shown);
}

std::vector<ActionSelectorButton*> ActionSelectorButton::ButtonsOf(const std::vector<platform::Ref<UISlot>>& slots,
                                                                   const std::string& panel) {
    std::vector<ActionSelectorButton*> buttons;
    for (const platform::Ref<UISlot>& slot : slots) {
        UISlot* cell = slot.get();
        if (!cell) continue;
        if (auto* button = dynamic_cast<ActionSelectorButton*>(cell)) {
            buttons.push_back(button);
        } else {
            platform::Log::Error("Action selector " + panel + ": cell " + cell->gameObject().name +
                                 " is not an ActionSelectorButton");
        }
    }
    return buttons;
}

void ActionSelectorButton::Fill(const std::vector<ActionSelectorButton*>& buttons,
                                const std::vector<AssetRef<SAction>>& actions,
                                const std::function<bool(const SAction&)>& can_do) {
    for (ActionSelectorButton* button : buttons) button->Hide();
    size_t next = 0;
    for (const AssetRef<SAction>& action : actions) {
        if (next >= buttons.size()) break;
        // A skipped action uses up no button: with three buttons and the actions A (automatic), B
        // and C, button 0 gets B, button 1 gets C and button 2 stays hidden. can_do comes last, so
        // it is never handed a null or automatic action.
        if (!action || action->IsAuto() || !can_do(*action)) continue;
        buttons[next++]->SetButton(action);
    }
}

}  // namespace Tillora
