/*
 * Polls the keyboard, mouse and optional gamepad hooks each frame and passes what was pressed on
 * to callbacks. Update handles buttons first, then takes the combined direction from
 * GetArrowControl and reports it only on the change from rest to pushed. Awake publishes the
 * component that Get returns, so the last one to awake is the one found.
 */
#include "talemoot/narrative/services/NarrativeControls.h"

#include "platform/input/Input.h"

namespace Talemoot {

namespace {
constexpr int kKeyA = 97, kKeyD = 100, kKeyS = 115, kKeyW = 119;
constexpr int kUp = 273, kDown = 274, kRight = 275, kLeft = 276;
}  // namespace

platform::Ref<NarrativeControls> NarrativeControls::_instance;

NarrativeControls* NarrativeControls::Get() { return _instance.get(); }

void NarrativeControls::Declare(platform::Declaration<NarrativeControls>& d) {
    d.Field("talk_key", &NarrativeControls::talk_key)
        .Field("journal_key", &NarrativeControls::journal_key)
        .Field("cancel_key", &NarrativeControls::cancel_key)
        .Field("mouse_controls", &NarrativeControls::mouse_controls)
        .Field("keyboard_controls", &NarrativeControls::keyboard_controls);
}

void NarrativeControls::Awake() { _instance = this; }

void NarrativeControls::OnPressTalk(bool mouse) {
    if (mouse) onPressTalkMouse.Invoke();
    else onPressTalk.Invoke();
}

void NarrativeControls::OnPressJournal() { onPressJournal.Invoke(); }

void NarrativeControls::OnPressCancel(bool mouse) {
    if (mouse) onPressCancelMouse.Invoke();
    else onPressCancel.Invoke();
}

void NarrativeControls::OnPressArrow(platform::Vector2 dir) { onPressArrow.Invoke(dir); }

platform::Vector2 NarrativeControls::GetArrowControl() const {
    using platform::Input;
    platform::Vector2 d;
    // Opposite keys cancel out, and a letter key and its arrow key add up: A with Left gives x =
    // -2. Callers must not expect a unit vector.
    if (Input::GetKey(kKeyA)) d.x -= 1;
    if (Input::GetKey(kKeyD)) d.x += 1;
    if (Input::GetKey(kKeyW)) d.y += 1;
    if (Input::GetKey(kKeyS)) d.y -= 1;
    if (Input::GetKey(kLeft)) d.x -= 1;
    if (Input::GetKey(kRight)) d.x += 1;
    if (Input::GetKey(kUp)) d.y += 1;
    if (Input::GetKey(kDown)) d.y -= 1;
    if (gamepad_linked && gamepad_menu) {
        platform::Vector2 pad = gamepad_menu();
        d.x += pad.x;
        d.y += pad.y;
    }
    return d;
}

void NarrativeControls::Update() {
    using platform::Input;
    if (keyboard_controls) {
        if (talk_key != 0 && Input::GetKeyDown(talk_key)) OnPressTalk(false);
        if (journal_key != 0 && Input::GetKeyDown(journal_key)) OnPressJournal();
        if (cancel_key != 0 && Input::GetKeyDown(cancel_key)) OnPressCancel(false);
    }
    if (mouse_controls) {
        if (Input::GetMouseButtonDown(0)) OnPressTalk(true);
        if (Input::GetMouseButtonDown(1)) OnPressCancel(true);
    }
    // Arrows and gamepad hooks count as keyboard controls: with those off, neither is read and
    // ui_moved keeps its last value.
    if (!keyboard_controls) return;

    const platform::Vector2 d = GetArrowControl();
    const float length = d.magnitude();
    // One notification per push. Holding D gives length 1 and fires once; adding W gives about
    // 1.41 but stays silent, because ui_moved is cleared only when the length drops below 0.5. At
    // exactly 0.5 nothing fires and nothing is cleared.
    if (!ui_moved && length > 0.5f) {
        ui_moved = true;
        ui_move = d;
        OnPressArrow(d);
    }
    if (length < 0.5f) ui_moved = false;

    if (gamepad_linked) {
        if (gamepad_talk && gamepad_talk()) OnPressTalk(false);
        if (gamepad_journal && gamepad_journal()) OnPressJournal();
        if (gamepad_cancel && gamepad_cancel()) OnPressCancel(false);
        if (gamepad_update) gamepad_update();
    }
}

}  // namespace Talemoot
