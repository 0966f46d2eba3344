/*
 * Shows dialogue messages of one type in a box, with speaker, typed-out text and choice buttons.
 * The manager's start event leads through OnStart to SetDialogue, which fills the widgets, resets
 * the state and may start the AnimateText routine; the end event completes the text and arms a
 * delayed close that Update performs. Control presses go to the click handlers, which finish the
 * typing, pick a choice, or stop the dialogue or the whole event. These paths share current_line,
 * current_text and the flags that say whether typing is done and skipping is allowed.
 */
#include "talemoot/display/dialogue/DialoguePanel.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/math/Color.h"
#include "talemoot/display/dialogue/DialogueChoiceButton.h"
#include "talemoot/narrative/events/DialogueChoice.h"
#include "talemoot/narrative/events/DialogueMessage.h"
#include "talemoot/narrative/events/NarrativeEvent.h"
#include "talemoot/narrative/events/NarrativeEventLine.h"
#include "talemoot/narrative/manager/NarrativeManager.h"
#include "talemoot/narrative/manager/NarrativeTool.h"
#include "talemoot/narrative/services/NarrativeControls.h"

namespace Talemoot {

namespace {
constexpr float kHideDelay = 0.2f;      // seconds after a message ends before the box closes
constexpr float kDialogueVolume = 0.8f;

// Bytes and UTF-16 units of the UTF-8 sequence that starts at text[i]; a stray byte counts as one
// character of one unit.
struct CodePoint {
    // The defaults are also the answer for malformed input, so a scan over the text moves on by at
    // least one byte.
    size_t bytes = 1;
    int units = 1;
};

// The lead byte gives the length: C3 A9 is two bytes and one unit, while a sequence led by F0 is
// four bytes and two units, a surrogate pair. The caller must keep i below text.size().
CodePoint CodePointAt(const std::string& text, size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t length = 1;
    // Bytes from F8 up fail this test and reach the next branch, where they count as length 1.
    if (lead >= 0xF0 && lead < 0xF8) length = 4;
    else if (lead >= 0xE0) length = lead < 0xF0 ? 3 : 1;
    else if (lead >= 0xC0) length = 2;
    // A sequence cut off by the end of the string is treated as a stray byte, which also keeps the
    // loop below within bounds.
    if (i + length > text.size()) return {};
    for (size_t k = 1; k < length; ++k) {
        // Continuation bytes have the form 10xxxxxx, so their top two bits must equal 0x80.
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return {};
    }
    return {length, length == 4 ? 2 : 1};
}

// Counts the steps AnimateText types through: an ASCII letter followed by a four-byte character is
// five bytes but 3 units.
int Utf16Length(const std::string& text) {
    int units = 0;
    for (size_t i = 0; i < text.size();) {
        const CodePoint c = CodePointAt(text, i);
        units += c.units;
        i += c.bytes;
    }
    return units;
}

// The longest run of whole characters from the start that takes at most `units` UTF-16 units:
// a character outside the basic plane appears whole, one unit later, never as half a pair.
std::string Utf16Prefix(const std::string& text, int units) {
    size_t i = 0;
    while (i < text.size()) {
        const CodePoint c = CodePointAt(text, i);
        // Here units is what remains of the allowance. For a letter followed by a four-byte
        // character, an allowance of 2 leaves 1 after the letter, so the result is the letter
        // alone; 3 takes both.
        if (c.units > units) break;
        units -= c.units;
        i += c.bytes;
    }
    return text.substr(0, i);
}

// Switches the element's whole object, not just the component, and accepts null because the
// widgets are optional.
void ShowElement(platform::Component* element, bool visible) {
    if (element) element->gameObject().SetActive(visible);
}
}  // namespace

platform::Ref<DialoguePanel> DialoguePanel::_instance;

DialoguePanel* DialoguePanel::Get() { return _instance.get(); }

void DialoguePanel::Declare(platform::Declaration<DialoguePanel>& d) {
    d.Inherit<UIPanel>()
        .Field("type", &DialoguePanel::type)
        .Field("portrait", &DialoguePanel::portrait)
        .Field("portrait_animator", &DialoguePanel::portrait_animator)
        .Field("title_box", &DialoguePanel::title_box)
        .Field("title", &DialoguePanel::title)
        .Field("text", &DialoguePanel::text)
        .Field("arrow", &DialoguePanel::arrow)
        .Field("type_fx", &DialoguePanel::type_fx)
        .Field("type_fx_speed", &DialoguePanel::type_fx_speed)
        .Field("choices", &DialoguePanel::choices)
        .Operation("OnClickSkip", &DialoguePanel::OnClickSkip)
        .Operation("OnClickChoice", &DialoguePanel::OnClickChoice)
        .Operation("OnPressCancel", &DialoguePanel::OnPressCancel);
}

void DialoguePanel::Awake() {
    UIPanel::Awake();
    _instance = this;
    if (arrow) {
        arrow_rect = arrow->GetComponent<platform::RectTransform>();
        ShowElement(arrow.get(), false);
    }
}

void DialoguePanel::Start() {
    UIPanel::Start();
    // The box starts hidden and waits for OnStart to show it.
    Hide(false);
    platform::Ref<DialoguePanel> self(this);
    // Wraps a member function without arguments as a callback that looks the panel up through the
    // Ref at call time, so a call after the panel is gone does nothing.
    auto call = [self](void (DialoguePanel::*op)()) {
        return [self, op] {
            if (DialoguePanel* box = self.get()) (box->*op)();
        };
    };
    if (NarrativeManager* manager = NarrativeManager::Get()) {
        subscriptions_.Add(*manager, &NarrativeManager::onDialogueMessageStart,
                           [self](NarrativeEventLine* line, DialogueMessage* msg) {
                               if (DialoguePanel* box = self.get()) box->OnStart(line, msg);
                           });
        subscriptions_.Add(*manager, &NarrativeManager::onDialogueMessageEnd,
                           [self](NarrativeEventLine* line, DialogueMessage* msg) {
                               if (DialoguePanel* box = self.get()) box->OnEnd(line, msg);
                           });
    }
    if (NarrativeControls* controls = NarrativeControls::Get()) {
        // Both handlers hear the talk key, but one requires choices and the other requires none,
        // so for the same line at most one acts. The mouse press is bound to skipping alone, since
        // choice buttons have their own click.
        subscriptions_.Add(*controls, &NarrativeControls::onPressTalk, call(&DialoguePanel::OnClickChoice));
        subscriptions_.Add(*controls, &NarrativeControls::onPressTalk, call(&DialoguePanel::OnClickSkip));
        subscriptions_.Add(*controls, &NarrativeControls::onPressTalkMouse, call(&DialoguePanel::OnClickSkip));
        subscriptions_.Add(*controls, &NarrativeControls::onPressArrow, [self](platform::Vector2 dir) {
            if (DialoguePanel* box = self.get()) box->OnClickArrow(dir);
        });
        subscriptions_.Add(*controls, &NarrativeControls::onPressCancel, call(&DialoguePanel::OnPressCancel));
        subscriptions_.Add(*controls, &NarrativeControls::onPressCancelMouse, call(&DialoguePanel::OnPressCancel));
    }
}

void DialoguePanel::OnDestroy() { subscriptions_.Clear(); }

void DialoguePanel::OnStart(NarrativeEventLine* line, DialogueMessage* msg) {
    // Messages of another dialogue type are left alone, so they do not disturb what this box
    // shows.
    if (!line || !msg || !line->parent || line->parent->dialogue_type != type) return;
    SetDialogue(line, msg);
    // Comes after SetDialogue so that the box opens with the new content in place.
    Show(false);
    if (NarrativeManager* manager = NarrativeManager::Get()) manager->PlaySFX("dialogue", msg->audio_clip, kDialogueVolume);
}

// Shows the full text even if typing was cut short, then leaves the closing to Update. A new
// message within kHideDelay clears should_hide in SetDialogue, so the box stays open between
// consecutive lines.
void DialoguePanel::OnEnd(NarrativeEventLine*, DialogueMessage*) {
    if (!visible) return;
    StopTyping();
    if (text) text->text = current_text;
    hide_timer = 0;
    should_hide = true;
}

void DialoguePanel::SetDialogue(NarrativeEventLine* line, DialogueMessage* msg) {
    if (!line || !msg) return;
    current_line = line;
    // Codes are replaced once, up front, so typing and skipping work on the final text and never
    // show half a code.
    current_text = NarrativeTool::ReplaceCodes(msg->text);
    if (text) text->text = current_text;

    const ActorData* speaker = msg->actor.get();
    if (title) title->text = speaker ? speaker->GetTitle() : std::string();
    if (portrait_animator && speaker) {
        portrait_animator->SetRuntimeAnimatorController(speaker->animation);
        // Stored for Update, which fires it once and then clears it.
        set_anim = msg->anim;
    }
    if (portrait) {
        portrait->color = platform::Color::white;
        portrait->sprite = speaker ? speaker->portrait : nullptr;
    }
    ShowElement(title_box.get(), speaker != nullptr);
    ShowElement(portrait.get(), speaker != nullptr);
    ShowElement(title.get(), speaker != nullptr);

    const NarrativeEvent* event = line->parent;
    // Two separate permissions: text_skipable lets the talk key move past a message, while
    // event_skipable lets cancel end the whole event.
    text_skipable = event && event->dialogue_type == DialogueMessageType::DialoguePanel;
    event_skipable = event && event->skipable;
    text_anim_completed = true;
    selected_arrow = 0;
    should_hide = false;

    // The previous routine must stop before another starts, or both would write to the same text
    // widget.
    StopTyping();
    // The speed is in UTF-16 units per second. Requiring more than 1 also keeps zero and negative
    // speeds out of the division in AnimateText.
    if (type_fx && type_fx_speed > 1) {
        if (text) text->text.clear();
        // OnStart calls Show only after this method, so the object is switched on here for the
        // routine to start on an active object.
        gameObject().SetActive(true);
        text_anim_completed = false;
        text_anim = StartRoutine(AnimateText());
    }

    // Hides all buttons first, since the previous line may have used more of them than this one.
    for (const auto& button : choices) {
        if (button) button->HideButton();
    }
    const size_t count = line->choices.size();
    if (count > 0 && !choices.empty()) {
        text_skipable = false;
        // Stops at the shorter list: five choices with three buttons show the first three. Button
        // i carries choice i, which is what lets selected_arrow serve as both button and choice
        // index.
        for (size_t i = 0; i < count && i < choices.size(); ++i) {
            const DialogueChoice* choice = line->choices[i].get();
            if (choices[i] && choice) choices[i]->ShowButton(static_cast<int>(i), *choice);
        }
    }
}

platform::Routine DialoguePanel::AnimateText() {
    const std::string full = current_text;
    const int length = Utf16Length(full);
    for (int n = 0; n <= length; ++n) {
        if (text) text->text = Utf16Prefix(full, n);
        co_await platform::WaitForSeconds(1.0 / type_fx_speed);
    }
    text_anim_completed = true;
}

// Emptying the handle makes a repeated call do nothing. The shown text and text_anim_completed are
// left as they are, so callers that need them changed do it themselves.
void DialoguePanel::StopTyping() {
    if (text_anim) StopRoutine(text_anim);
    text_anim = {};
}

void DialoguePanel::SkipTextAnim() {
    if (text) text->text = current_text;
    text_anim_completed = true;
    StopTyping();
}

// Looks at the line, not at the buttons, so a line with choices blocks skipping even if the panel
// has no button for them.
bool DialoguePanel::HasChoices() const { return current_line && !current_line->choices.empty(); }

int DialoguePanel::ShownChoiceCount() const {
    if (!current_line) return 0;
    return static_cast<int>(std::min(current_line->choices.size(), choices.size()));
}

// Waits for typing to finish, so a press made while the text still runs cannot pick an answer.
void DialoguePanel::OnClickChoice() {
    if (!visible || !HasChoices() || !text_anim_completed) return;
    if (NarrativeManager* manager = NarrativeManager::Get()) manager->SelectChoice(selected_arrow);
}

// While text is typing, the first press completes it and the next one stops the dialogue; with
// typing already done, one press is enough.
void DialoguePanel::OnClickSkip() {
    if (!visible || HasChoices() || !text_skipable) return;
    if (text_anim_completed) {
        if (NarrativeManager* manager = NarrativeManager::Get()) manager->StopDialogue();
        return;
    }
    SkipTextAnim();
}

void DialoguePanel::OnPressCancel() {
    if (!visible || !event_skipable) return;
    if (NarrativeManager* manager = NarrativeManager::Get()) manager->StopEvent();
    Hide(false);
}

// Two choices a row: left and right step by one, up and down by two. The index stays on the
// choices that have a button, so the talk key never picks one the player cannot see.
void DialoguePanel::OnClickArrow(platform::Vector2 dir) {
    if (!visible || !HasChoices()) return;
    if (dir.x > 0.5f) selected_arrow += 1;
    if (dir.x < -0.5f) selected_arrow -= 1;
    if (dir.y > 0.5f) selected_arrow += 2;
    if (dir.y < -0.5f) selected_arrow -= 2;
    // With three choices shown and index 1, a step of two gives 3, which is cut to 2. With none
    // shown the limit is -1, so the test for negative values has to come after this line.
    selected_arrow = std::min(selected_arrow, ShownChoiceCount() - 1);
    if (selected_arrow < 0) selected_arrow = 0;
}

void DialoguePanel::Update() {
    UIPanel::Update();
    // Also runs while the box is hidden, which does not matter because OnEnd sets it back to 0
    // before the delay counts.
    hide_timer += platform::Time::deltaTime();
    if (!visible) return;

    if (hide_timer > kHideDelay && should_hide) {
        Hide(false);
        return;
    }

    const NarrativeControls* controls = NarrativeControls::Get();
    if (controls && controls->keyboard_controls) ShowArrow();

    // Waits until the animator has a controller. A trigger the controller lacks leads to Rebind
    // instead, and the name is cleared either way so that it is not applied again next frame.
    if (portrait_animator && portrait_animator->hasController() && !set_anim.empty()) {
        if (HasParameter(portrait_animator.get(), set_anim)) portrait_animator->SetTrigger(set_anim);
        else portrait_animator->Rebind();
        set_anim.clear();
    }
}

// Clears all highlights before marking one, so the old selection does not stay lit after an arrow
// press. The highlight works without an arrow widget; only the arrow's placement needs both rects.
void DialoguePanel::ShowArrow() {
    for (const auto& button : choices) {
        if (button) button->SetHighlight(false);
    }
    ShowElement(arrow.get(), HasChoices());
    // SetDialogue and OnClickArrow keep the index at 0 or above, but a panel without buttons still
    // has index 0, which must not be read from an empty list.
    if (selected_arrow < 0 || selected_arrow >= static_cast<int>(choices.size())) return;
    DialogueChoiceButton* button = choices[static_cast<size_t>(selected_arrow)].get();
    if (!button) return;
    button->SetHighlight(true);
    const platform::RectTransform* target = button->GetRect();
    platform::RectTransform* pointer = arrow_rect.get();
    if (!target || !pointer) return;
    const platform::Vector2 at = target->anchoredPosition();
    // Puts the arrow against the button's left edge when both pivots are centred: a button at x =
    // 0 with width 200 and an arrow 20 wide give -100 - 10 = -110.
    pointer->SetAnchoredPosition(
        platform::Vector2(at.x - target->rect().width / 2 - pointer->rect().width / 2, at.y));
}

// Tests for a controller first, so the parameter is looked up only when there is one to hold it.
bool DialoguePanel::HasParameter(const platform::Animator* animator, const std::string& name) {
    return animator && animator->hasController() && animator->HasParameter(name);
}

}  // namespace Talemoot
