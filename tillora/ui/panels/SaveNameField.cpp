/*
 * Collects a save name from the keyboard, one frame at a time. A button click starts typing, after
 * which Update polls key presses and edits value, and Refresh redraws the text. Return ends typing
 * and hands value to onSubmit, while Escape or disabling the field ends it without submitting and
 * keeps what was typed.
 */
#include "tillora/ui/panels/SaveNameField.h"

#include "platform/input/Input.h"
#include "tillora/core/save/SaveSystem.h"

namespace Tillora {

namespace {

// The character a key types, or 0: letters, digits and space only, so that typing alone never
// makes a name the save files refuse.
char TypedCharacter(int code, bool shift) {
    // Letter key codes equal lower-case ASCII, so with shift 'c' becomes 'c' - 'a' + 'A', which is
    // 'C'.
    if (code >= 'a' && code <= 'z') return static_cast<char>(shift ? code - 'a' + 'A' : code);
    if (code >= '0' && code <= '9') return static_cast<char>(code);
    if (code >= platform::ToInt(platform::KeyCode::Keypad0) && code <= platform::ToInt(platform::KeyCode::Keypad9)) {
        return static_cast<char>('0' + code - platform::ToInt(platform::KeyCode::Keypad0));
    }
    if (code == ' ') return ' ';
    return 0;
}

}  // namespace

void SaveNameField::Awake() {
    button = GetComponent<platform::Button>();
    if (button) {
        const platform::Ref<SaveNameField> self(this);
        button->onClick.AddListener([self] { if (self) self->BeginTyping(); });
    }
    Refresh();
}

void SaveNameField::SetValue(const std::string& name) {
    value = name.substr(0, kMaxLength);
    Refresh();
}

void SaveNameField::BeginTyping() {
    typing = true;
    Refresh();
}

void SaveNameField::EndTyping() {
    typing = false;
    Refresh();
}

void SaveNameField::Update() {
    if (!typing) return;
    using platform::Input;
    using platform::KeyCode;
    if (Input::GetKeyDown(KeyCode::Escape)) {
        EndTyping();
        return;
    }
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter)) {
        // Typing ends before the listeners run, so they see the field without its caret and a
        // BeginTyping call from one of them is not undone.
        EndTyping();
        onSubmit.Invoke(value);
        return;
    }
    bool changed = false;
    if (Input::GetKeyDown(KeyCode::Backspace) && !value.empty()) {
        value.pop_back();
        changed = true;
    }
    const bool shift = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
    for (int code = 32; code <= platform::ToInt(KeyCode::Keypad9); ++code) {
        const char c = TypedCharacter(code, shift);
        // The length is tested for each character: at 31 characters, two keys going down in one
        // frame add only the one with the lower code.
        if (c != 0 && Input::GetKeyDown(code) && static_cast<int>(value.size()) < kMaxLength) {
            value.push_back(c);
            changed = true;
        }
    }
    if (changed) Refresh();
}

// A caret shows while the field takes keys.
void SaveNameField::Refresh() {
    if (text) text->text = typing ? value + "_" : value;
}

bool SaveNameField::IsValidName(const std::string& name) {
    if (name.size() > static_cast<size_t>(kMaxLength) || !SaveSystem::IsValidFilename(name)) return false;
    // Read as unsigned, bytes from 0x80 up do not turn negative and fail the control-character
    // test.
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7F) return false;
    }
    return true;
}

}  // namespace Tillora
