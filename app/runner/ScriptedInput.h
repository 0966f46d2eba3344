#pragma once
// Feeds an input script to a world frame by frame; the joystick direction is held by a finger
// on the scene's on-screen joystick. The runner, the shop's scene tests and the benchmarks
// replay scripts the same way.
#include <optional>
#include <utility>

#include "platform/input/InputScript.h"

namespace platform {
class World;
}

class ScriptedInput {
public:
    explicit ScriptedInput(platform::InputScript script) : script_(std::move(script)) {}

    // Where the first active joystick's background lies on the screen; none without a joystick.
    static std::optional<platform::InputScript::StickArea> FindStickArea(platform::World& world);

    // Sets the next frame's input; call before each world.Step.
    void BeforeFrame(platform::World& world);
    long frame() const { return frame_; }
    long lastFrame() const { return script_.lastFrame(); }
    const platform::InputScript& script() const { return script_; }

private:
    platform::InputScript script_;
    std::optional<platform::InputScript::StickArea> area_;
    long frame_ = 0;
};
