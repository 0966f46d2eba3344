#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "platform/math/Vector2.h"

union SDL_Event;

namespace platform {

class InputDriver;

// Feeds SDL's keyboard, mouse and touch events to an input driver: engine key codes, pixels
// of the drawable area from the bottom-left, small finger ids. A press and release that both
// fall between two frames still show as one frame down and the next up.
class SdlInputBridge {
public:
    struct Size {
        int windowWidth = 1, windowHeight = 1;      // the coordinates SDL reports mouse events in
        int drawableWidth = 1, drawableHeight = 1;  // the pixels the game sees
    };

    explicit SdlInputBridge(InputDriver& driver) : driver_(driver) {}

    void Handle(const SDL_Event& event, const Size& size);
    // After the world sampled a frame: presses from now on are new ones.
    void FrameSampled();

private:
    Vector2 MousePixels(int x, int y, const Size& size) const;
    int FingerId(std::int64_t sdlFinger);

    InputDriver& driver_;
    std::set<int> freshKeys_;
    std::set<int> freshButtons_;
    std::set<int> freshFingers_;
    std::vector<int> endAfterSample_;
    std::map<std::int64_t, int> fingers_;
    Vector2 motion_;
    bool relativeMotion_ = false;
};

}  // namespace platform
