#pragma once
#include <istream>
#include <string>
#include <variant>
#include <vector>

#include "platform/math/Vector2.h"

namespace platform {

class InputDriver;

// Scripted input for a replayed session, one command per line, from a given frame on
// (frames count from 0; held things stay until changed):
//   <frame> stick <x> <y>          on-screen joystick direction; "0 0" lets go
//   <frame> pointer <x> <y>        mouse position in pixels from the bottom-left
//   <frame> mouse <button> down|up
//   <frame> scroll <x> <y>         one frame of mouse wheel (y: up is positive)
//   <frame> touch <finger> <x> <y> puts a finger down, or moves it
//   <frame> lift <finger>
//   <frame> key down|up|tap <name> a key by its engine name ("a", "space", "left shift")
// Blank lines and lines starting with '#' are skipped; commands need not be in frame order.
class InputScript {
public:
    // Where the joystick sits on the screen: the stick is held by a finger at
    // centre + direction * radius.
    struct StickArea {
        Vector2 centre;
        float radius = 0;
    };
    static constexpr int kStickFinger = 9;

    struct Stick { Vector2 direction; };
    struct Pointer { Vector2 position; };
    struct MouseButton { int button = 0; bool down = false; };
    struct Scroll { Vector2 delta; };
    struct TouchAt { int finger = 0; Vector2 position; };
    struct Lift { int finger = 0; };
    struct Key { int code = 0; enum class Action { Down, Up, Tap } action = Action::Down; };
    using Action = std::variant<Stick, Pointer, MouseButton, Scroll, TouchAt, Lift, Key>;
    struct Command {
        long frame = 0;
        Action action;
        int line = 0;   // in the script, from 1
    };

    // std::runtime_error naming the line for a command it cannot read.
    static InputScript Parse(std::istream& in, const std::string& source = "input script");
    static InputScript Load(const std::string& path);

    // Sets on the driver what the script asks from this frame on; call once per frame, in
    // frame order, before the frame is stepped. The stick needs its area (none: ignored).
    void Apply(InputDriver& driver, long frame, const StickArea* stick = nullptr);

    const std::vector<Command>& commands() const { return commands_; }
    long lastFrame() const;  // -1 for an empty script
    // The last line of the script that names lastFrame(); 0 for an empty script.
    int lastFrameLine() const;

private:
    std::vector<Command> commands_;  // sorted by frame, file order within a frame
    size_t next_ = 0;
    bool stickHeld_ = false;
};

}  // namespace platform
