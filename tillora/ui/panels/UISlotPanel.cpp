/*
 * Joins cells into one panel: Awake numbers the entries of slots and subscribes to their
 * callbacks, and the handlers at the end pass each gesture on to the panel's own events. Update
 * advances the fade and calls RefreshPanel at intervals. Panels share slot_panels, through which
 * Focus clears the focus of the others before taking it.
 */
#include "tillora/ui/panels/UISlotPanel.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace Tillora {

std::vector<platform::Ref<UISlotPanel>> UISlotPanel::slot_panels;

void UISlotPanel::Awake() {
    UIPanel::Awake();
    slot_panels.push_back(this);
    const platform::Ref<UISlotPanel> self(this);
    // The index is the position in slots, empty entries included: with the second of three
    // missing, the others get 0 and 2. Cells put into slots after this loop get neither a number
    // nor the relays from here.
    for (size_t i = 0; i < slots.size(); ++i) {
        UISlot* slot = slots[i].get();
        if (!slot) continue;
        slot->index = static_cast<int>(i);
        slot->onClick.Add([self](UISlot* s) { if (self) self->OnClickSlot(s); });
        slot->onClickRight.Add([self](UISlot* s) { if (self) self->OnClickSlotRight(s); });
        slot->onClickLong.Add([self](UISlot* s) { if (self) self->OnClickSlotLong(s); });
        slot->onClickDouble.Add([self](UISlot* s) { if (self) self->OnClickSlotDouble(s); });
        slot->onDragStart.Add([self](UISlot* s) { if (self) self->OnDragStart(s); });
        slot->onDragEnd.Add([self](UISlot* s) { if (self) self->OnDragEnd(s); });
        slot->onDragTo.Add([self](UISlot* s, UISlot* t) { if (self) self->OnDragTo(s, t); });
        slot->onPressAccept.Add([self](UISlot* s) { if (self) self->OnPressAccept(s); });
        slot->onPressCancel.Add([self](UISlot* s) { if (self) self->OnPressCancel(s); });
        slot->onPressUse.Add([self](UISlot* s) { if (self) self->OnPressUse(s); });
    }
}

void UISlotPanel::OnDestroy() {
    std::erase_if(slot_panels, [this](const platform::Ref<UISlotPanel>& p) { return !p || p.get() == this; });
}

void UISlotPanel::Update() {
    UpdateFade();
    // The timer also runs while the panel is hidden, so one hidden for longer than refresh_rate
    // refreshes in the first Update after it becomes visible.
    timer += platform::Time::deltaTime();
    if (visible && timer > refresh_rate) {
        timer = 0;
        RefreshPanel();
    }
}

void UISlotPanel::Focus() {
    UnfocusAll();
    focused = true;
    // A selection that names no cell falls back to the first one present; a selected cell that is
    // switched off still counts and is kept.
    if (!GetSlot(selection_index)) {
        for (const auto& slot : slots) {
            if (slot) {
                selection_index = slot->index;
                break;
            }
        }
    }
}

void UISlotPanel::UnfocusAll() {
    for (const auto& panel : slot_panels) {
        if (panel) panel->focused = false;
    }
}

UISlotPanel* UISlotPanel::GetFocusedPanel() {
    for (const auto& panel : slot_panels) {
        if (panel && panel->focused) return panel.get();
    }
    return nullptr;
}

UISlot* UISlotPanel::GetSlot(int index) const {
    for (const auto& slot : slots) {
        // Matches the stored index rather than the position, so a number that no cell carries
        // gives null instead of an out-of-range access.
        if (slot && slot->index == index) return slot.get();
    }
    return nullptr;
}

void UISlotPanel::PressSlot(int index) {
    // Raises the panel event directly; the cell's own onPressAccept is not invoked.
    if (UISlot* slot = GetSlot(index); slot && onPressAccept) onPressAccept.Invoke(slot);
}

UISlot* UISlotPanel::GetDragSlot() const {
    for (const auto& slot : slots) {
        if (slot && slot->is_dragging) return slot.get();
    }
    return nullptr;
}

int UISlotPanel::CountActiveSlots() const {
    return static_cast<int>(std::count_if(slots.begin(), slots.end(),
                                          [](const platform::Ref<UISlot>& s) { return s && s->gameObject().activeSelf(); }));
}

bool UISlotPanel::IsSelectedValid() const {
    const UISlot* slot = GetSelectSlot();
    return slot && slot->IsVisible();
}

bool UISlotPanel::IsSelectedInvisible() const {
    // Not the negation of IsSelectedValid: when selection_index names no cell, both return false.
    const UISlot* slot = GetSelectSlot();
    return slot && !slot->IsVisible();
}

void UISlotPanel::OnClickSlot(UISlot* slot) {
    if (onClickSlot) onClickSlot.Invoke(slot);
}
void UISlotPanel::OnClickSlotRight(UISlot* slot) {
    if (onRightClickSlot) onRightClickSlot.Invoke(slot);
}
void UISlotPanel::OnClickSlotLong(UISlot* slot) {
    if (onLongClickSlot) onLongClickSlot.Invoke(slot);
}
void UISlotPanel::OnClickSlotDouble(UISlot* slot) {
    if (onDoubleClickSlot) onDoubleClickSlot.Invoke(slot);
}
void UISlotPanel::OnDragStart(UISlot* slot) {
    if (onDragStart) onDragStart.Invoke(slot);
}
void UISlotPanel::OnDragEnd(UISlot* slot) {
    if (onDragEnd) onDragEnd.Invoke(slot);
}
void UISlotPanel::OnDragTo(UISlot* slot, UISlot* target) {
    // UISlot::OnUp raises this only for a target other than the dragged cell. It searches the
    // cells of the whole interface, so the target may belong to another panel.
    if (onDragTo) onDragTo.Invoke(slot, target);
}
void UISlotPanel::OnPressAccept(UISlot* slot) {
    if (onPressAccept) onPressAccept.Invoke(slot);
}
void UISlotPanel::OnPressCancel(UISlot* slot) {
    if (onPressCancel) onPressCancel.Invoke(slot);
}
void UISlotPanel::OnPressUse(UISlot* slot) {
    if (onPressUse) onPressUse.Invoke(slot);
}

}  // namespace Tillora
