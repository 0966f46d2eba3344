/*
 * Turns a text script into commands sorted by frame and replays them on an InputDriver. Parse
 * reads one command per line; the helpers throw std::invalid_argument for words they can't use,
 * and Parse rethrows that with the source and line number. Apply then walks the sorted list with a
 * cursor that only moves forward, so a script object plays through once. It also remembers whether
 * the stick's finger is down.
 */
#include "platform/input/InputScript.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "platform/input/InputDriver.h"
#include "platform/input/KeyCode.h"
#include "platform/storage/Files.h"

namespace platform {

namespace {

// Merges several lambdas into one visitor for std::visit. With no generic lambda among them, a new
// Action alternative without its own handler fails to compile.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

Vector2 ReadPoint(std::istringstream& words) {
    float x = 0, y = 0;
    if (!(words >> x >> y)) throw std::invalid_argument("expected two numbers");
    return Vector2(x, y);
}

int ReadInt(std::istringstream& words, const char* what) {
    int value = 0;
    if (!(words >> value)) throw std::invalid_argument(std::string("expected ") + what);
    return value;
}

// A missing word leaves state empty and ends in the same error as a wrong one.
bool ReadDownUp(std::istringstream& words) {
    std::string state;
    words >> state;
    if (state == "down") return true;
    if (state == "up") return false;
    throw std::invalid_argument("expected down or up, got '" + state + "'");
}

// Reads the words after the verb and throws on the first that doesn't fit. Except for keys, words
// left over are for Parse to reject.
InputScript::Action ReadAction(const std::string& verb, std::istringstream& words) {
    if (verb == "stick") return InputScript::Stick{ReadPoint(words)};
    if (verb == "pointer") return InputScript::Pointer{ReadPoint(words)};
    if (verb == "mouse") {
        int button = ReadInt(words, "a mouse button");
        if (button < 0 || button > 2) throw std::invalid_argument("mouse buttons are 0, 1 and 2");
        return InputScript::MouseButton{button, ReadDownUp(words)};
    }
    if (verb == "scroll") return InputScript::Scroll{ReadPoint(words)};
    if (verb == "touch") {
        int finger = ReadInt(words, "a finger id");
        return InputScript::TouchAt{finger, ReadPoint(words)};
    }
    if (verb == "lift") return InputScript::Lift{ReadInt(words, "a finger id")};
    if (verb == "key") {
        std::string state;
        words >> state;
        InputScript::Key key;
        if (state == "down") key.action = InputScript::Key::Action::Down;
        else if (state == "up") key.action = InputScript::Key::Action::Up;
        else if (state == "tap") key.action = InputScript::Key::Action::Tap;
        else throw std::invalid_argument("expected down, up or tap, got '" + state + "'");
        std::string name;
        // Takes the rest of the line because names such as "left shift" contain spaces. The loop
        // below trims trailing blanks and the '\r' of files with Windows line ends, which would
        // make the name unknown.
        std::getline(words >> std::ws, name);
        while (!name.empty() && (name.back() == ' ' || name.back() == '\r')) name.pop_back();
        KeyCode code = KeyCodeFromName(name);
        if (code == KeyCode::None) throw std::invalid_argument("unknown key '" + name + "'");
        key.code = ToInt(code);
        return key;
    }
    throw std::invalid_argument("unknown command '" + verb + "'");
}

}  // namespace

InputScript InputScript::Parse(std::istream& in, const std::string& source) {
    InputScript script;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::istringstream words(line);
        std::string first;
        if (!(words >> first) || first[0] == '#') continue;
        try {
            size_t used = 0;
            // stol stops at the first character that isn't a digit, so "12a" gives 12 with used at
            // 2; comparing that with the word's length rejects it. The empty message is replaced
            // by the general one in the handler.
            long frame = std::stol(first, &used);
            if (used != first.size() || frame < 0) throw std::invalid_argument("");
            std::string verb;
            words >> verb;
            Action action = ReadAction(verb, words);
            std::string rest;
            // A key's name has already taken the rest of its line, so only the other commands are
            // checked for extra words.
            if (!std::holds_alternative<Key>(action) && (words >> rest)) {
                throw std::invalid_argument("unexpected '" + rest + "'");
            }
            script.commands_.push_back(Command{frame, action, number});
        } catch (const std::logic_error& e) {
            std::string why = e.what();
            if (why.empty() || why == "stol") why = "a line starts with a frame number from 0";
            throw std::runtime_error(source + ":" + std::to_string(number) + ": " + why);
        }
    }
    std::stable_sort(script.commands_.begin(), script.commands_.end(),
                     [](const Command& a, const Command& b) { return a.frame < b.frame; });
    return script;
}

InputScript InputScript::Load(const std::string& path) {
    auto text = Files::ReadText(path);
    if (!text) throw std::runtime_error("cannot read the input script: " + text.Error());
    std::istringstream in(text.Value());
    return Parse(in, path);
}

long InputScript::lastFrame() const { return commands_.empty() ? -1 : commands_.back().frame; }

int InputScript::lastFrameLine() const {
    int line = 0;
    for (const Command& c : commands_) {
        // Commands may stand in any order in the file, so the line wanted is the highest among
        // those of the last frame, not simply the script's last command.
        if (c.frame == commands_.back().frame) line = std::max(line, c.line);
    }
    return line;
}

void InputScript::Apply(InputDriver& driver, long frame, const StickArea* stick) {
    // Also catches up on skipped frames: a call for 10 after one for 7 applies 8, 9 and 10
    // together. A call for an earlier frame applies nothing.
    for (; next_ < commands_.size() && commands_[next_].frame <= frame; ++next_) {
        std::visit(Overloaded{
                       [&](const Stick& s) {
                           // The command still counts as applied, so an area passed in later
                           // doesn't bring it back.
                           if (!stick) return;
                           if (s.direction.sqrMagnitude() <= 0) {
                               // Lifts the finger only if the stick put it down, so a touch
                               // command using the same id is left alone.
                               if (stickHeld_) driver.EndTouch(kStickFinger);
                               stickHeld_ = false;
                               return;
                           }
                           // With centre (100, 100) and radius 50, direction (1, 0) puts the
                           // finger at (150, 100). The direction is not clamped, so (2, 0) lands
                           // at twice the radius.
                           Vector2 at = stick->centre + s.direction * stick->radius;
                           if (stickHeld_) {
                               driver.MoveTouch(kStickFinger, at);
                           } else {
                               driver.BeginTouch(kStickFinger, at);
                           }
                           stickHeld_ = true;
                       },
                       [&](const Pointer& p) { driver.SetMousePosition(p.position); },
                       [&](const MouseButton& m) {
                           if (m.down) driver.HoldMouseButton(m.button);
                           else driver.ReleaseMouseButton(m.button);
                       },
                       [&](const Scroll& s) { driver.Scroll(s.delta); },
                       [&](const TouchAt& t) { driver.BeginTouch(t.finger, t.position); },
                       [&](const Lift& l) { driver.EndTouch(l.finger); },
                       [&](const Key& k) {
                           if (k.action == Key::Action::Down) driver.HoldKey(k.code);
                           else if (k.action == Key::Action::Up) driver.ReleaseKey(k.code);
                           else driver.TapKey(k.code);
                       },
                   },
                   commands_[next_].action);
    }
}

}  // namespace platform
