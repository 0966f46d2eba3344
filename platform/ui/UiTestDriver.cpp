/*
 * Feeds scripted mouse and touch input to a world through its InputDriver and advances frames so
 * the UI can react. Actions end in Done, which runs the frame, and return the driver so that calls
 * can be chained. Overloads that take an element first turn it into a screen point with
 * ScreenCenterOf.
 */
#include "platform/ui/UiTestDriver.h"

#include <stdexcept>

#include "platform/core/World.h"
#include "platform/input/InputDriver.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace platform {

UiTestDriver::UiTestDriver(World& world, float frameSeconds_)
    : frameSeconds(frameSeconds_), world_(&world), input_(&InputDriver::Of(world)) {}

UiTestDriver& UiTestDriver::Done() {
    if (stepEachAction) world_->Step(frameSeconds);
    return *this;
}

// Runs its frames whatever stepEachAction says, so with that flag off several inputs can be set
// and then dispatched together.
UiTestDriver& UiTestDriver::Step(int frames) {
    world_->StepFrames(frames, frameSeconds);
    return *this;
}

UiTestDriver& UiTestDriver::MoveTo(const Vector2& screenPoint) {
    input_->SetMousePosition(screenPoint);
    return Done();
}

UiTestDriver& UiTestDriver::MoveTo(const SceneObject& element) { return MoveTo(ScreenCenterOf(element)); }

UiTestDriver& UiTestDriver::Press(int button) {
    input_->HoldMouseButton(button);
    return Done();
}

UiTestDriver& UiTestDriver::Release(int button) {
    input_->ReleaseMouseButton(button);
    return Done();
}

UiTestDriver& UiTestDriver::Click(const SceneObject& element, int button) {
    bool step = stepEachAction;
    // Each part of a click needs a frame of its own, or the press and release would fall into the
    // same one. The caller's setting is put back afterwards.
    stepEachAction = true;
    MoveTo(element).Press(button).Release(button);
    stepEachAction = step;
    return *this;
}

UiTestDriver& UiTestDriver::Touch(int fingerId, const Vector2& screenPoint) {
    input_->BeginTouch(fingerId, screenPoint);
    return Done();
}

UiTestDriver& UiTestDriver::Touch(int fingerId, const SceneObject& element) {
    return Touch(fingerId, ScreenCenterOf(element));
}

UiTestDriver& UiTestDriver::Lift(int fingerId) {
    input_->EndTouch(fingerId);
    return Done();
}

Vector2 UiTestDriver::ScreenCenterOf(const SceneObject& element) const {
    auto* rect = element.GetComponent<RectTransform>();
    if (!rect) throw std::invalid_argument("ScreenCenterOf: " + element.name + " is not a canvas element");
    // Layout may still move or resize the element, so it has to run before the centre is read.
    Canvas::ForceUpdateCanvases(*world_);
    Canvas* canvas = element.GetComponentInParent<Canvas>(true);
    // A null camera makes WorldToScreenPoint take the world x and y as pixels, which suits overlay
    // canvases and elements outside a canvas.
    const Camera* cam = canvas ? canvas->eventCamera() : nullptr;
    return RectTransformUtility::WorldToScreenPoint(cam, rect->worldCenter());
}

Vector2 UiTestDriver::ScreenCenterOf(const Component& element) const { return ScreenCenterOf(element.gameObject()); }

}  // namespace platform
