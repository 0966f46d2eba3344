#pragma once
#include <functional>
#include <vector>

#include "platform/content/Declaration.h"
#include "platform/core/Callback.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/PointerEventSource.h"
#include "platform/ui/RectTransform.h"

namespace Tillora {

class UISlotPanel;

// One cell of a slot panel. Turns the pointer's down, up and exit into the interface's gestures:
// click and double click at press time, right click, long click after 0.5 s held, drag start when
// the pointer leaves the pressed cell, drag end and drop onto the nearest cell at release; also its
// digit hotkey ("1" to "9", "0" for index 9).
class UISlot : public platform::Behaviour {
public:
    static constexpr float kLongClickSeconds = 0.5f;
    static constexpr float kDoubleClickSeconds = 0.3f;
    static constexpr float kDropRange = 50;   // canvas units

    platform::Ref<UISlot> top, down, left, right;   // explicit gamepad neighbours; may be missing
    int index = -1;                                  // position in the parent panel's slots

    platform::Callback<UISlot*> onClick, onClickRight, onClickLong, onClickDouble, onDragStart, onDragEnd;
    platform::Callback<UISlot*, UISlot*> onDragTo;   // this cell, target
    platform::Callback<UISlot*> onPressKey;          // its digit hotkey went down
    platform::Callback<UISlot*> onPressAccept, onPressCancel, onPressUse;

    platform::Ref<platform::Button> button;                   // found at creation; may be missing
    platform::Ref<platform::PointerEventSource> evt_trigger;  // found at creation; may be missing
    platform::Ref<platform::RectTransform> rect;              // found at creation
    platform::Ref<UISlotPanel> parent;                        // nearest slot panel up; empty when free-standing

    bool selected = false;
    bool key_hover = false;     // the gamepad cursor is on this cell this frame
    bool is_holding = false;    // a press is in progress, neither long click nor drag yet
    bool is_dragging = false;
    float holding_timer = 0;    // seconds since the press began
    float double_timer = 0;     // -0.3 after a click, grows each frame while below 1

    // Whether the gamepad cursor of some navigator is on the cell; set by the key navigation.
    static std::function<bool(const UISlot&)> key_hover_query;

    static void Declare(platform::Declaration<UISlot>& d) {
        d.Field("top", &UISlot::top).Field("down", &UISlot::down).Field("left", &UISlot::left).Field("right", &UISlot::right);
        d.Operation("ClickSlot", &UISlot::ClickSlot);
    }

    void SelectSlot() { selected = true; }
    void UnselectSlot() { selected = false; }
    void SetSelected(bool sel) { selected = sel; }
    bool IsSelected() const { return selected; }

    void Hide();   // switches the cell's object off
    void ClickSlot();
    void ClickRightSlot();
    void KeyPressAccept();
    void KeyPressCancel();
    void KeyPressUse();

    void OnDown(platform::PointerEventData& event);
    void OnUp(platform::PointerEventData& event);
    void OnExit(platform::PointerEventData& event);

    // The cell's object is on and it has no parent or the parent panel is visible.
    bool IsVisible() const;
    bool IsDrag() const { return is_dragging; }
    platform::RectTransform* GetRect() const { return rect.get(); }
    UISlotPanel* GetParent() const { return parent.get(); }

    // The digit key name of an index ("1" to "9", "0" for 9), empty for any other index.
    static const char* DigitKey(int index);

    static UISlot* GetDrag();
    // The active cell nearest the canvas point, strictly within range; ties keep the earlier cell.
    static UISlot* GetNearestActive(const platform::Vector2& anchor_pos, float range);
    static const std::vector<platform::Ref<UISlot>>& GetAll() { return slot_list; }

    int ExecutionOrder() const override { return 100; }
    // Subclasses that override these run the base first.
    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    static std::vector<platform::Ref<UISlot>> slot_list;
};

}  // namespace Tillora
