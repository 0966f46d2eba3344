/*
 * Fades a panel by flag: Show and Hide set visible, and every Update moves the opacity one step
 * toward it until a closed panel is switched off.
 */
#include "talemoot/display/panels/UIPanel.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace Talemoot {

void UIPanel::Awake() {
    canvas_group = GetComponent<platform::CanvasGroup>();
    SetAlpha(0);
    visible = false;
}

void UIPanel::Update() {
    const float speed = visible ? display_speed : -display_speed;
    // At the default speed of 2 a full fade takes half a second; the clamp stops it at 0 or 1.
    const float alpha = std::clamp(GetAlpha() + speed * platform::Time::deltaTime(), 0.0f, 1.0f);
    SetAlpha(alpha);
    if (!visible && alpha < 0.01f) AfterHide();
}

void UIPanel::Toggle(bool instant) {
    if (visible) Hide(instant);
    else Show(instant);
}

void UIPanel::Show(bool instant) {
    visible = true;
    // AfterHide may have switched the object off, so it goes back on before the fade.
    gameObject().SetActive(true);
    if (instant || display_speed < 0.01f) SetAlpha(1);
    onShow.Invoke();
}

void UIPanel::Hide(bool instant) {
    visible = false;
    // Even an instant hide leaves the object on until the next Update reaches AfterHide.
    if (instant || display_speed < 0.01f) SetAlpha(0);
    onHide.Invoke();
}

void UIPanel::AfterHide() { gameObject().SetActive(false); }

void UIPanel::SetVisible(bool visi) {
    if (visi && !visible) Show(false);
    else if (!visi && visible) Hide(false);
}

// Without a canvas group a panel reads as opaque while open and clear while closed.
float UIPanel::GetAlpha() const {
    if (canvas_group) return canvas_group->alpha;
    return visible ? 1.0f : 0.0f;
}

void UIPanel::SetAlpha(float alpha) {
    if (canvas_group) canvas_group->alpha = alpha;
}

}  // namespace Talemoot
