/*
 * Tracks hover and left-press flags from pointer events and raises onClick for a left click. The
 * click does not consult the flags; the event system has already matched press and release.
 */
#include "platform/ui/Button.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/CanvasGroup.h"

namespace platform {

void Button::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

bool Button::IsInteractable() const { return interactable && CanvasGroup::InteractableAt(gameObject()); }

// A disabled component gets no exit or up event, so the flags would otherwise stay set.
void Button::OnDisable() {
    pointerInside_ = false;
    pointerDown_ = false;
}

void Button::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    pointerDown_ = IsInteractable();
}

void Button::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    pointerDown_ = false;
}

void Button::OnPointerEnter(PointerEventData&) { pointerInside_ = true; }

void Button::OnPointerExit(PointerEventData&) { pointerInside_ = false; }

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    // Checked again here because the state may have changed since the press.
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace platform
