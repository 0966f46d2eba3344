#pragma once
// Feeds an input script to a world frame by frame; the joystick direction is held by a finger
// on the scene's on-screen joystick. Header-only: the runner, the shop's scene tests and the
// benchmarks replay scripts the same way.
#include <optional>

#include "platform/core/World.h"
#include "platform/input/InputDriver.h"
#include "platform/input/InputScript.h"
#include "platform/touch/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTestDriver.h"

// Where the first active joystick's background lies on the screen; none without a joystick.
inline std::optional<platform::InputScript::StickArea> FindStickArea(platform::World& world) {
    for (platform::Joystick* stick : world.FindObjectsOfType<platform::Joystick>()) {
        if (!stick->isActiveAndEnabled()) continue;
        const platform::RectTransform& bg =
            stick->background ? *stick->background : platform::RectTransform::Of(stick->gameObject());
        platform::UiTestDriver ui(world);
        const auto corners = bg.GetWorldCorners();
        platform::InputScript::StickArea area;
        area.centre = ui.ScreenCenterOf(bg);
        area.radius = 0.5f * (corners[2].x - corners[0].x);
        return area;
    }
    return std::nullopt;
}

class ScriptedInput {
public:
    explicit ScriptedInput(platform::InputScript script) : script_(std::move(script)) {}

    // Sets the next frame's input; call before each world.Step.
    void BeforeFrame(platform::World& world) {
        if (!area_) area_ = FindStickArea(world);
        script_.Apply(platform::InputDriver::Of(world), frame_++, area_ ? &*area_ : nullptr);
    }
    long frame() const { return frame_; }
    long lastFrame() const { return script_.lastFrame(); }

private:
    platform::InputScript script_;
    std::optional<platform::InputScript::StickArea> area_;
    long frame_ = 0;
};
