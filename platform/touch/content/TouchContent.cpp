/*
 * Gives the component registry each touch control type together with the string that scene files
 * must use to name it.
 */
#include "platform/touch/content/TouchContent.h"

#include "platform/animation/Animator.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/physics/CharacterMotor.h"
#include "platform/touch/DualStickAnimator.h"
#include "platform/touch/Joystick.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void RegisterTouchContent() {
    ComponentRegistry::Register<Joystick>("Joystick");
    ComponentRegistry::Register<DualStickAnimator>("DualStickAnimator");
}

}  // namespace platform
