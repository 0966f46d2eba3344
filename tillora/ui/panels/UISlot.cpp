/*
 * Turns raw pointer events on a cell into click, double click, long click and drag callbacks.
 * Start wires OnDown, OnExit and OnUp to the event source; OnDown opens a press, and then Update
 * ends it as a long click, OnExit turns it into a drag, or OnUp closes it. is_holding and
 * is_dragging carry that state between the calls. Cells join the shared slot_list in Awake, and
 * the drag and nearest-cell searches walk it.
 */
#include "tillora/ui/panels/UISlot.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/math/Vector3.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransformUtility.h"
#include "tillora/player/controls/PlayerControls.h"
#include "tillora/player/controls/PlayerControlsMouse.h"
#include "tillora/ui/hub/TheUI.h"
#include "tillora/ui/panels/UISlotPanel.h"

namespace Tillora {

std::vector<platform::Ref<UISlot>> UISlot::slot_list;
std::function<bool(const UISlot&)> UISlot::key_hover_query;

namespace {

// The left button (or the first finger) held, wherever the pointer is: leaving a cell onto the
// panel's background is over the interface, and a drag must still start there.
bool IsPointerHeld() {
    // Without a mouse object the answer is false, and OnExit then starts no drag.
    const PlayerControlsMouse* mouse = PlayerControlsMouse::Get();
    return mouse && mouse->IsMouseHoldUI();
}

bool IsDigitKeyDown(const char* key) {
    const PlayerControls* controls = PlayerControls::Get(0);
    return controls && controls->IsPressedByName(key);
}

// The cell's place in canvas units, seen by the camera of its own canvas.
platform::Vector2 CanvasPosOf(const UISlot& slot, const TheUI& hub) {
    const platform::Vector3 world = slot.transform().position();
    const platform::Canvas* canvas = slot.GetComponentInParent<platform::Canvas>(true);
    const platform::Camera* camera = canvas ? canvas->rootCanvas().eventCamera() : nullptr;
    const platform::Vector2 screen = platform::RectTransformUtility::WorldToScreenPoint(camera, world);
    return hub.ScreenPointToCanvasPos(screen);
}

}  // namespace

void UISlot::Awake() {
    slot_list.push_back(this);
    parent = GetComponentInParent<UISlotPanel>(true);
    rect = GetComponent<platform::RectTransform>();
    evt_trigger = GetComponent<platform::PointerEventSource>();
    button = GetComponent<platform::Button>();
}

void UISlot::OnDestroy() {
    std::erase_if(slot_list, [this](const platform::Ref<UISlot>& s) { return !s || s.get() == this; });
}

void UISlot::Start() {
    // Listeners capture a handle that reads empty once the cell is gone, so a late event is
    // dropped.
    const platform::Ref<UISlot> self(this);
    if (evt_trigger) {
        evt_trigger->onPointerDown.Add([self](platform::PointerEventData& e) { if (self) self->OnDown(e); });
        evt_trigger->onPointerUp.Add([self](platform::PointerEventData& e) { if (self) self->OnUp(e); });
        evt_trigger->onPointerExit.Add([self](platform::PointerEventData& e) { if (self) self->OnExit(e); });
    }
    if (button) button->onClick.AddListener([self] { if (self) self->ClickSlot(); });
}

void UISlot::Update() {
    const float dt = platform::Time::deltaTime();
    // Counts from -0.3 after a click through 0, where the double-click window closes, and stops
    // once it reaches 1.
    if (double_timer < 1) double_timer += dt;
    if (is_holding) {
        holding_timer += dt;
        if (holding_timer > kLongClickSeconds) {
            // Ending the press makes the long click fire once and keeps a later exit from starting
            // a drag.
            is_holding = false;
            if (onClickLong) onClickLong.Invoke(this);
        }
    }
    if (const char* key = DigitKey(index); key[0] != '\0' && IsDigitKeyDown(key) && onPressKey) onPressKey.Invoke(this);
    key_hover = key_hover_query && key_hover_query(*this);
}

// A cell switched off mid-press gets no pointer up: its press and drag end here.
void UISlot::OnDisable() {
    is_holding = false;
    is_dragging = false;
}

void UISlot::Hide() { gameObject().SetActive(false); }

void UISlot::ClickSlot() {
    if (onClick) onClick.Invoke(this);
}
void UISlot::ClickRightSlot() {
    if (onClickRight) onClickRight.Invoke(this);
}
void UISlot::KeyPressAccept() {
    if (onPressAccept) onPressAccept.Invoke(this);
}
void UISlot::KeyPressCancel() {
    if (onPressCancel) onPressCancel.Invoke(this);
}
void UISlot::KeyPressUse() {
    if (onPressUse) onPressUse.Invoke(this);
}

void UISlot::OnDown(platform::PointerEventData& event) {
    holding_timer = 0;
    is_holding = true;
    is_dragging = false;
    using Button = platform::PointerEventData::InputButton;
    if (event.button == Button::Left) {
        // A negative timer means the last click was under 0.3 s ago. A second press 0.2 s later
        // finds about -0.1 and raises only onClickDouble; the timer is then 0, so a third press
        // counts as a new single click.
        if (double_timer < 0) {
            double_timer = 0;
            if (onClickDouble) onClickDouble.Invoke(this);
        } else {
            double_timer = -kDoubleClickSeconds;
            ClickSlot();
        }
    } else if (event.button == Button::Right) {
        ClickRightSlot();
    }
}

void UISlot::OnExit(platform::PointerEventData&) {
    // An exit starts a drag only if a press on this cell is still open and the pointer is held;
    // merely passing over a cell does nothing.
    if (!is_holding || !IsPointerHeld()) return;
    is_holding = false;
    is_dragging = true;
    if (onDragStart) onDragStart.Invoke(this);
}

void UISlot::OnUp(platform::PointerEventData&) {
    is_holding = false;
    if (!is_dragging) return;
    // Cleared before the callbacks, so a listener asking GetDrag no longer gets this cell.
    // onDragEnd comes first and needs no target; onDragTo follows only when the nearest cell in
    // range is another one.
    is_dragging = false;
    if (onDragEnd) onDragEnd.Invoke(this);
    TheUI* hub = TheUI::Get();
    if (!hub) return;
    const platform::Vector3 mouse = platform::Input::mousePosition();
    const platform::Vector2 anchor = hub->ScreenPointToCanvasPos(platform::Vector2(mouse.x, mouse.y));
    UISlot* target = GetNearestActive(anchor, kDropRange);
    if (target && target != this && onDragTo) onDragTo.Invoke(this, target);
}

bool UISlot::IsVisible() const {
    return gameObject().activeSelf() && (!parent || parent->IsVisible());
}

const char* UISlot::DigitKey(int index) {
    static const char* const keys[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"};
    return index >= 0 && index <= 9 ? keys[index] : "";
}

UISlot* UISlot::GetDrag() {
    for (const auto& slot : slot_list) {
        if (slot && slot->is_dragging) return slot.get();
    }
    return nullptr;
}

UISlot* UISlot::GetNearestActive(const platform::Vector2& anchor_pos, float range) {
    TheUI* hub = TheUI::Get();
    if (!hub) return nullptr;
    UISlot* best = nullptr;
    float bound = range;
    // Walks a copy, so the search does not depend on slot_list staying unchanged.
    for (const auto& ref : std::vector<platform::Ref<UISlot>>(slot_list)) {
        UISlot* slot = ref.get();
        if (!slot || !slot->gameObject().activeInHierarchy()) continue;
        const float dist = platform::Vector2::Distance(CanvasPosOf(*slot, *hub), anchor_pos);
        // bound shrinks to the best distance so far: with range 50 and distances 60, 40, 30 and
        // 30, the second cell is taken, then the third, and the fourth fails the strict test.
        if (dist < bound) {
            best = slot;
            bound = dist;
        }
    }
    return best;
}

}  // namespace Tillora
