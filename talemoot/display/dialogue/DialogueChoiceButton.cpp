/*
 * Shows one choice and passes its index to the narrative manager when clicked. The dialogue panel
 * reuses these buttons from line to line, calling HideButton on them before ShowButton fills those
 * it needs.
 */
#include "talemoot/display/dialogue/DialogueChoiceButton.h"

#include "platform/core/SceneObject.h"
#include "talemoot/narrative/events/DialogueChoice.h"
#include "talemoot/narrative/manager/NarrativeManager.h"

namespace Talemoot {

void DialogueChoiceButton::Declare(platform::Declaration<DialogueChoiceButton>& d) {
    d.Field("text", &DialogueChoiceButton::text)
        .Field("highlight", &DialogueChoiceButton::highlight)
        .Operation("OnClick", &DialogueChoiceButton::OnClick);
}

void DialogueChoiceButton::Awake() { rect = GetComponent<platform::RectTransform>(); }

void DialogueChoiceButton::ShowButton(int choice_index, const DialogueChoice& choice) {
    // OnClick sends this index, so it must match the choice's position in the current line.
    index = choice_index;
    if (text) text->text = choice.GetText();
    gameObject().SetActive(true);
    // Clears a highlight left from earlier use; the panel's ShowArrow marks the selected button
    // again.
    SetHighlight(false);
}

void DialogueChoiceButton::HideButton() {
    gameObject().SetActive(false);
    SetHighlight(false);
}

void DialogueChoiceButton::SetHighlight(bool visible) {
    if (highlight) highlight->gameObject().SetActive(visible);
}

void DialogueChoiceButton::OnClick() {
    if (NarrativeManager* manager = NarrativeManager::Get()) manager->SelectChoice(index);
}

}  // namespace Talemoot
