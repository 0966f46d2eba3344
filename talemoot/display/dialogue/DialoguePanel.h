#pragma once
#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "talemoot/display/panels/Subscriptions.h"
#include "talemoot/display/panels/UIPanel.h"
#include "talemoot/narrative/events/DialogueMessageType.h"

namespace Talemoot {

class DialogueChoiceButton;
class DialogueMessage;
class NarrativeEventLine;

// The dialogue box of one dialogue type: shows the message being spoken (speaker's portrait,
// title and portrait animation, the text typed out) and the line's choices; the talk, cancel
// and arrow inputs and clicks on the choices answer the narrative manager.
class DialoguePanel : public UIPanel {
public:
    DialogueMessageType type = DialogueMessageType::DialoguePanel;   // the events' dialogue type it shows
    platform::Ref<platform::Image> portrait;               // may be missing
    platform::Ref<platform::Animator> portrait_animator;   // may be missing
    platform::Ref<platform::Image> title_box;              // may be missing
    platform::Ref<platform::Text> title;                   // may be missing
    platform::Ref<platform::Text> text;
    platform::Ref<platform::Image> arrow;                  // beside the selected choice; may be missing
    bool type_fx = true;
    float type_fx_speed = 30;                              // characters per second; typing runs only above 1
    std::vector<platform::Ref<DialogueChoiceButton>> choices;

    NarrativeEventLine* current_line = nullptr;            // the line shown; none between events
    std::string current_text;                              // the message text, codes replaced
    bool text_skipable = false;
    bool event_skipable = false;
    std::string set_anim;                                  // portrait trigger for the next frame
    bool should_hide = false;
    float hide_timer = 0;
    int selected_arrow = 0;
    platform::Ref<platform::RectTransform> arrow_rect;     // taken at creation
    platform::RoutineHandle text_anim;
    bool text_anim_completed = true;

    static void Declare(platform::Declaration<DialoguePanel>& d);

    static DialoguePanel* Get();   // the last box created

    void OnStart(NarrativeEventLine* line, DialogueMessage* msg);
    void OnEnd(NarrativeEventLine* line, DialogueMessage* msg);
    void SetDialogue(NarrativeEventLine* line, DialogueMessage* msg);
    void OnClickChoice();
    void OnClickSkip();
    void OnPressCancel();
    void OnClickArrow(platform::Vector2 dir);
    void SkipTextAnim();
    bool IsTextAnimCompleted() const { return text_anim_completed; }
    bool HasChoices() const;
    static bool HasParameter(const platform::Animator* animator, const std::string& name);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    platform::Routine AnimateText();
    void StopTyping();
    int ShownChoiceCount() const;   // choices of the line that have a button
    void ShowArrow();

    Subscriptions subscriptions_;

    static platform::Ref<DialoguePanel> _instance;
};

}  // namespace Talemoot
