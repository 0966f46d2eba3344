#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/ui/PointerHandlers.h"

namespace platform {

class RectTransform;

// An on-screen stick: pressing and dragging on it deflects the handle from the background's
// centre. The direction is the deflection over the background's radius, of length at most
// 1, zero inside the dead zone and while released. A floating stick moves its background
// under the finger where the press lands on the joystick's own rectangle.
class Joystick : public Component, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
public:
    enum class AxisOptions { Both, Horizontal, Vertical };

    Ref<RectTransform> background;  // may be missing: the joystick's own rectangle
    Ref<RectTransform> handle;      // may be missing: no knob is moved
    float handleRange = 1.0f;       // knob travel, in background radii
    float deadZone = 0.0f;          // deflections shorter than this give no direction
    AxisOptions axisOptions = AxisOptions::Both;
    bool floating = false;

    // The fields a scene file sets, by name and member; the content loader reads them.
    template <class D>
    static void Declare(D& d) {
        d.Field("background", &Joystick::background)
            .Field("handle", &Joystick::handle)
            .Field("handleRange", &Joystick::handleRange)
            .Field("deadZone", &Joystick::deadZone)
            .Field("floating", &Joystick::floating);
    }

    Vector2 Direction() const { return input_; }
    float Horizontal() const { return input_.x; }
    float Vertical() const { return input_.y; }
    bool isPressed() const { return pressed_; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnDisable() override;

private:
    RectTransform& Background() const;
    void Release();

    Vector2 input_;
    bool pressed_ = false;
    int pointerId_ = 0;
    bool restKnown_ = false;
    Vector3 restLocalPosition_;
};

}  // namespace platform
