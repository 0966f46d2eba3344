/*
 * Turns one pointer's press and drag into a direction vector and moves the handle to match. A
 * press claims the pointer id and passes straight on to the drag code, so an off-centre press
 * steers without any movement; events of other ids are dropped. Pointer release and disabling both
 * end in Release, which clears the direction and puts back the handle and a floating background.
 */
#include "platform/touch/Joystick.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace platform {

namespace {

const Camera* EventCameraOf(const SceneObject& o) {
    const Canvas* canvas = o.GetComponentInParent<Canvas>();
    return canvas ? canvas->eventCamera() : nullptr;
}

}  // namespace

RectTransform& Joystick::Background() const {
    return background ? *background : RectTransform::Of(gameObject());
}

void Joystick::OnPointerDown(PointerEventData& eventData) {
    if (pressed_ && eventData.pointerId != pointerId_) return;  // one finger steers at a time
    pressed_ = true;
    pointerId_ = eventData.pointerId;
    eventData.useDragThreshold = false;  // the stick follows from the first pixel
    RectTransform& bg = Background();
    if (floating && &bg.gameObject() != &gameObject()) {
        // Stored once, before the first move, because later presses may find the background
        // already displaced.
        if (!restKnown_) {
            restLocalPosition_ = bg.transform().localPosition();
            restKnown_ = true;
        }
        Vector3 world;
        if (RectTransformUtility::ScreenPointToWorldPointInRectangle(RectTransform::Of(gameObject()), eventData.position,
                                                                     EventCameraOf(gameObject()), world)) {
            bg.transform().SetPosition(world);
        }
    }
    OnDrag(eventData);
}

void Joystick::OnDrag(PointerEventData& eventData) {
    if (!pressed_ || eventData.pointerId != pointerId_) return;
    RectTransform& bg = Background();
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(bg, eventData.position, EventCameraOf(gameObject()),
                                                                  local)) {
        return;
    }
    Rect area = bg.rect();
    Vector2 radius = area.size() * 0.5f;
    if (radius.x <= 0 || radius.y <= 0) return;
    Vector2 offset = local - area.center();
    // Each axis is scaled by its own half size: in a 200 by 100 area an offset of (50, 25) gives
    // (0.5, 0.5).
    Vector2 v{offset.x / radius.x, offset.y / radius.y};
    if (axisOptions == AxisOptions::Horizontal) v.y = 0;
    if (axisOptions == AxisOptions::Vertical) v.x = 0;
    float length = v.magnitude();
    // Measured after the unused axis is dropped, so movement along it cannot leave the dead zone.
    // Longer vectors are cut to length 1: (3, 4) becomes (0.6, 0.8).
    if (length < deadZone || length <= Vector2::kEpsilon) {
        v = Vector2::zero;
    } else if (length > 1) {
        v = v / length;
    }
    input_ = v;
    if (handle) handle->SetAnchoredPosition(Vector2::Scale(input_, radius) * handleRange);
}

void Joystick::OnPointerUp(PointerEventData& eventData) {
    if (eventData.pointerId != pointerId_) return;
    Release();
}

void Joystick::OnDisable() { Release(); }

void Joystick::Release() {
    pressed_ = false;
    input_ = Vector2::zero;
    if (handle) handle->SetAnchoredPosition(Vector2::zero);
    // Without a stored rest position, as when disabled before any press, the background stays
    // where it is.
    if (floating && restKnown_ && background) background->transform().SetLocalPosition(restLocalPosition_);
}

}  // namespace platform
