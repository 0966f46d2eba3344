#pragma once
#include "platform/content/Declaration.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Talemoot {

class DialogueChoice;

// One answer button of the dialogue box; its click picks the choice it shows.
class DialogueChoiceButton : public platform::Behaviour {
public:
    platform::Ref<platform::Text> text;          // the choice's text
    platform::Ref<platform::Image> highlight;    // may be missing
    platform::Ref<platform::RectTransform> rect; // its own, taken at creation
    int index = 0;                               // the choice's index in its line

    static void Declare(platform::Declaration<DialogueChoiceButton>& d);

    void ShowButton(int choice_index, const DialogueChoice& choice);
    void HideButton();
    void SetHighlight(bool visible);
    void OnClick();   // bound to the button's click
    platform::RectTransform* GetRect() const { return rect.get(); }

    void Awake() override;
};

}  // namespace Talemoot
