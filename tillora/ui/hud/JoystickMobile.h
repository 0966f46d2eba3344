#pragma once
#include "platform/content/Declaration.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace Tillora {

// The on-screen joystick of touch control: fades in while the pointer steers the player, sits
// where the touch began and moves its knob with the drag.
class JoystickMobile : public platform::Behaviour {
public:
    platform::Ref<platform::RectTransform> pin;      // the knob
    platform::Ref<platform::CanvasGroup> canvas;     // its own, taken at creation
    platform::Ref<platform::RectTransform> rect;     // its own, taken at creation

    static constexpr float kFadeSpeed = 4;     // alpha per second
    static constexpr float kPinRange = 50;     // canvas units of a full tilt

    static void Declare(platform::Declaration<JoystickMobile>& d) { d.Field("pin", &JoystickMobile::pin); }

    void Awake() override;
    void Update() override;
};

}  // namespace Tillora
