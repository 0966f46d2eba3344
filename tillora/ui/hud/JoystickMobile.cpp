/*
 * Draws the joystick from the state PlayerControlsMouse keeps; Update fades it, places it through
 * the hub's point conversion and offsets the knob.
 */
#include "tillora/ui/hud/JoystickMobile.h"

#include <cmath>

#include "platform/core/Time.h"
#include "tillora/player/controls/PlayerControlsMouse.h"
#include "tillora/ui/hub/TheUI.h"
#include "tillora/ui/hud/PlayerUI.h"

namespace Tillora {

void JoystickMobile::Awake() {
    canvas = GetComponent<platform::CanvasGroup>();
    rect = GetComponent<platform::RectTransform>();
    if (canvas) canvas->alpha = 0;
}

void JoystickMobile::Update() {
    PlayerControlsMouse* mouse = PlayerControlsMouse::Get();
    PlayerUI* ui = PlayerUI::GetFirst();
    const bool shown = mouse && mouse->IsJoystickActive() && ui && !ui->IsBuildMode();
    if (canvas) {
        const float target = shown ? 1.0f : 0.0f;
        const float gap = target - canvas->alpha;
        const float step = kFadeSpeed * platform::Time::deltaTime();
        // The last step lands exactly on the target: with a step of 0.2, alpha 0.9 is only 0.1
        // short of 1 and becomes 1.
        canvas->alpha = std::abs(gap) > step ? canvas->alpha + std::copysign(step, gap) : target;
    }
    // Comes after the fade, so the joystick still fades out without mouse controls.
    if (!mouse) return;
    if (TheUI* hub = TheUI::Get(); hub && rect) rect->SetAnchoredPosition(hub->ScreenPointToCanvasPos(mouse->GetJoystickPos()));
    if (pin) {
        platform::Vector2 dir = mouse->GetJoystickDir();
        const float length = std::sqrt(dir.x * dir.x + dir.y * dir.y);
        // Only longer drags are cut: (3, 4) becomes (0.6, 0.8), putting the knob at (30, 40).
        if (length > 1) dir = platform::Vector2(dir.x / length, dir.y / length);
        pin->SetAnchoredPosition(platform::Vector2(dir.x * kPinRange, dir.y * kPinRange));
    }
}

}  // namespace Tillora
