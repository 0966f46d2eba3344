/*
 * Applies a script to the world's input driver, one frame number per call starting at 0, and
 * supplies the joystick's place on the screen for it.
 */
#include "app/runner/ScriptedInput.h"

#include "platform/core/World.h"
#include "platform/input/InputDriver.h"
#include "platform/touch/Joystick.h"
#include "platform/ui/PointerDriver.h"
#include "platform/ui/RectTransform.h"

std::optional<platform::InputScript::StickArea> ScriptedInput::FindStickArea(platform::World& world) {
    for (platform::Joystick* stick : world.FindObjectsOfType<platform::Joystick>()) {
        if (!stick->isActiveAndEnabled()) continue;
        const platform::RectTransform& bg =
            stick->background ? *stick->background : platform::RectTransform::Of(stick->gameObject());
        platform::PointerDriver pointer(world);
        const auto corners = bg.GetWorldCorners();
        platform::InputScript::StickArea area;
        area.centre = pointer.ScreenCenterOf(bg);
        area.radius = 0.5f * (corners[2].x - corners[0].x);
        return area;
    }
    return std::nullopt;
}

void ScriptedInput::BeforeFrame(platform::World& world) {
    // Searched for again each frame until a joystick turns up, as it may appear late; the area
    // found is then kept for the rest of the replay.
    if (!area_) area_ = FindStickArea(world);
    script_.Apply(platform::InputDriver::Of(world), frame_++, area_ ? &*area_ : nullptr);
}
