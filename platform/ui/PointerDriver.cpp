/*
 * Scripts mouse and finger input for a world. Each action writes to the world's InputDriver and
 * ends in Done, which steps one frame unless stepping is off; the input then waits for a call to
 * Step. Element targets are first resolved to a screen pixel, and actions return the driver so
 * that calls can be chained.
 */
#include "platform/ui/PointerDriver.h"

#include <stdexcept>

#include "platform/core/World.h"
#include "platform/input/InputDriver.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace platform {

PointerDriver::PointerDriver(World& world, float frameSeconds_)
    : frameSeconds(frameSeconds_), world_(&world), input_(&InputDriver::Of(world)) {}

PointerDriver& PointerDriver::Done() {
    if (stepEachAction) world_->Step(frameSeconds);
    return *this;
}

PointerDriver& PointerDriver::Step(int frames) {
    world_->StepFrames(frames, frameSeconds);
    return *this;
}

PointerDriver& PointerDriver::MoveTo(const Vector2& screenPoint) {
    input_->SetMousePosition(screenPoint);
    return Done();
}

// The centre is read once, before the frame runs, so the pointer does not follow an element that
// moves during it.
PointerDriver& PointerDriver::MoveTo(const SceneObject& element) { return MoveTo(ScreenCenterOf(element)); }

PointerDriver& PointerDriver::Press(int button) {
    input_->HoldMouseButton(button);
    return Done();
}

PointerDriver& PointerDriver::Release(int button) {
    input_->ReleaseMouseButton(button);
    return Done();
}

PointerDriver& PointerDriver::Click(const SceneObject& element, int button) {
    // Press and release must fall in separate frames to be seen as a click, so stepping is forced
    // on for these three actions and the caller's setting is put back afterwards.
    bool step = stepEachAction;
    stepEachAction = true;
    MoveTo(element).Press(button).Release(button);
    stepEachAction = step;
    return *this;
}

PointerDriver& PointerDriver::Touch(int fingerId, const Vector2& screenPoint) {
    input_->BeginTouch(fingerId, screenPoint);
    return Done();
}

PointerDriver& PointerDriver::Touch(int fingerId, const SceneObject& element) {
    return Touch(fingerId, ScreenCenterOf(element));
}

PointerDriver& PointerDriver::Lift(int fingerId) {
    input_->EndTouch(fingerId);
    return Done();
}

Vector2 PointerDriver::ScreenCenterOf(const SceneObject& element) const {
    auto* rect = element.GetComponent<RectTransform>();
    if (!rect) throw std::invalid_argument("ScreenCenterOf: " + element.name + " is not a canvas element");
    // Layout comes before the centre is read, or a change made since the last layout would give
    // the old position.
    Canvas::ForceUpdateCanvases(*world_);
    Canvas* canvas = element.GetComponentInParent<Canvas>(true);
    const Camera* cam = canvas ? canvas->eventCamera() : nullptr;
    return RectTransformUtility::WorldToScreenPoint(cam, rect->worldCenter());
}

Vector2 PointerDriver::ScreenCenterOf(const Component& element) const { return ScreenCenterOf(element.gameObject()); }

}  // namespace platform
