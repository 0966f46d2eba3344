/*
 * Translates between key names and key codes in both directions. Parsing tries single characters
 * first, then the name table, then the numbered families; naming a code tests the contiguous
 * ranges first and falls back to the table. Both directions compute codes as offsets from the
 * first key of a run, so letters, digits, keypad digits and function keys must each stay
 * consecutive in the enum.
 */
#include "platform/input/KeyCode.h"

#include <array>
#include <cctype>
#include <utility>

namespace platform {

namespace {

// `name` is the spelling KeyName answers with; `identifier` is accepted only when parsing.
struct NamedKey {
    std::string_view name;
    std::string_view identifier;
    KeyCode code;
};

// Matching is exact and case-sensitive, so each accepted spelling needs its own entry. Keys of the
// numbered families are left out because their codes are computed.
constexpr std::array kNamedKeys{
    NamedKey{"backspace", "Backspace", KeyCode::Backspace},
    NamedKey{"tab", "Tab", KeyCode::Tab},
    NamedKey{"return", "Return", KeyCode::Return},
    NamedKey{"escape", "Escape", KeyCode::Escape},
    NamedKey{"space", "Space", KeyCode::Space},
    NamedKey{"delete", "Delete", KeyCode::Delete},
    NamedKey{"enter", "KeypadEnter", KeyCode::KeypadEnter},
    NamedKey{"up", "UpArrow", KeyCode::UpArrow},
    NamedKey{"down", "DownArrow", KeyCode::DownArrow},
    NamedKey{"right", "RightArrow", KeyCode::RightArrow},
    NamedKey{"left", "LeftArrow", KeyCode::LeftArrow},
    NamedKey{"right shift", "RightShift", KeyCode::RightShift},
    NamedKey{"left shift", "LeftShift", KeyCode::LeftShift},
    NamedKey{"right ctrl", "RightControl", KeyCode::RightControl},
    NamedKey{"left ctrl", "LeftControl", KeyCode::LeftControl},
    NamedKey{"right alt", "RightAlt", KeyCode::RightAlt},
    NamedKey{"left alt", "LeftAlt", KeyCode::LeftAlt},
    NamedKey{"mouse 0", "Mouse0", KeyCode::Mouse0},
    NamedKey{"mouse 1", "Mouse1", KeyCode::Mouse1},
    NamedKey{"mouse 2", "Mouse2", KeyCode::Mouse2},
};

// Does no range check: callers must keep `by` inside the run that starts at `base`.
KeyCode Offset(KeyCode base, int by) { return static_cast<KeyCode>(ToInt(base) + by); }

// "F5" -> 5, "Keypad3"/"[3]" -> 3; -1 when the text is not of that form.
int NumberAfter(std::string_view text, std::string_view prefix) {
    // The text must be longer than the prefix, so the loop below sees at least one character and a
    // bare prefix gives -1.
    if (text.size() <= prefix.size() || text.substr(0, prefix.size()) != prefix) return -1;
    int value = 0;
    for (char ch : text.substr(prefix.size())) {
        // The cast matters because isdigit is undefined for negative char values.
        if (!std::isdigit(static_cast<unsigned char>(ch))) return -1;
        value = value * 10 + (ch - '0');
        // Stopping past 99 keeps a long run of digits from overflowing the int.
        if (value > 99) return -1;
    }
    return value;
}

}  // namespace

KeyCode KeyCodeFromName(std::string_view name) {
    if (name.size() == 1) {
        char ch = name[0];
        // Both cases of a letter give the same key: "c" and "C" are offset 2, code 99.
        if (ch >= 'a' && ch <= 'z') return Offset(KeyCode::A, ch - 'a');
        if (ch >= 'A' && ch <= 'Z') return Offset(KeyCode::A, ch - 'A');
        if (ch >= '0' && ch <= '9') return Offset(KeyCode::Alpha0, ch - '0');
        // One-character names end here, so the table and prefix rules below see only longer or
        // empty text.
        return KeyCode::None;
    }
    for (const NamedKey& k : kNamedKeys) {
        if (name == k.name || name == k.identifier) return k.code;
    }
    if (int n = NumberAfter(name, "Alpha"); n >= 0 && n <= 9) return Offset(KeyCode::Alpha0, n);
    if (int n = NumberAfter(name, "Keypad"); n >= 0 && n <= 9) return Offset(KeyCode::Keypad0, n);
    if (name.size() == 3 && name[0] == '[' && name[2] == ']' && std::isdigit(static_cast<unsigned char>(name[1]))) {
        return Offset(KeyCode::Keypad0, name[1] - '0');
    }
    // Function keys count from 1, hence the n - 1: "F5" gives 282 + 4 = 286.
    if (int n = NumberAfter(name, "F"); n >= 1 && n <= 12) return Offset(KeyCode::F1, n - 1);
    if (int n = NumberAfter(name, "f"); n >= 1 && n <= 12) return Offset(KeyCode::F1, n - 1);
    return KeyCode::None;
}

std::string KeyName(KeyCode code) {
    int c = ToInt(code);
    // Letter and digit codes are character codes, so the cast alone yields the name: 99 becomes
    // "c".
    if (c >= ToInt(KeyCode::A) && c <= ToInt(KeyCode::Z)) return std::string(1, static_cast<char>(c));
    if (c >= ToInt(KeyCode::Alpha0) && c <= ToInt(KeyCode::Alpha9)) return std::string(1, static_cast<char>(c));
    if (c >= ToInt(KeyCode::Keypad0) && c <= ToInt(KeyCode::Keypad9)) {
        // The bracket form parses back through KeyCodeFromName, as does the "f5" form below.
        return "[" + std::to_string(c - ToInt(KeyCode::Keypad0)) + "]";
    }
    if (c >= ToInt(KeyCode::F1) && c <= ToInt(KeyCode::F12)) return "f" + std::to_string(c - ToInt(KeyCode::F1) + 1);
    for (const NamedKey& k : kNamedKeys) {
        if (k.code == code) return std::string(k.name);
    }
    return {};
}

}  // namespace platform
