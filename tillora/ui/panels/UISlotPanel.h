#pragma once
#include <vector>

#include "platform/content/Declaration.h"
#include "platform/core/Callback.h"
#include "platform/core/Ref.h"
#include "tillora/ui/panels/UIPanel.h"
#include "tillora/ui/panels/UISlot.h"

namespace Tillora {

// A panel of clickable cells: numbers them, relays their gestures as panel events, rebuilds itself
// from its data every refresh_rate seconds while shown, and carries the gamepad focus (one panel
// at a time over the whole interface) and selection.
class UISlotPanel : public UIPanel {
public:
    float refresh_rate = 0.1f;       // seconds between two refreshes while visible
    int slots_per_row = 99;          // for gamepad navigation up and down
    std::vector<platform::Ref<UISlot>> slots;   // in scene order

    platform::Callback<UISlot*> onClickSlot, onRightClickSlot, onLongClickSlot, onDoubleClickSlot;
    platform::Callback<UISlot*> onDragStart, onDragEnd;
    platform::Callback<UISlot*, UISlot*> onDragTo;   // dragged, target
    platform::Callback<UISlot*> onPressAccept, onPressCancel, onPressUse;

    int selection_index = 0;         // the cell with the gamepad selection; may name no cell
    bool unfocus_when_out = false;   // leaving the grid drops the focus
    bool focused = false;
    float timer = 0;                 // seconds since the last refresh

    static void Declare(platform::Declaration<UISlotPanel>& d) {
        d.Inherit<UIPanel>()
            .Field("refresh_rate", &UISlotPanel::refresh_rate)
            .Field("slots_per_row", &UISlotPanel::slots_per_row)
            .Field("slots", &UISlotPanel::slots)
            .Field("unfocus_when_out", &UISlotPanel::unfocus_when_out);
    }

    virtual void RefreshPanel() {}   // rebuilds the cells from the panel's data
    void SlowUpdate() { RefreshPanel(); }

    void Focus();
    static void UnfocusAll();
    static UISlotPanel* GetFocusedPanel();
    static const std::vector<platform::Ref<UISlotPanel>>& GetAll() { return slot_panels; }

    UISlot* GetSlot(int index) const;
    UISlot* GetSelectSlot() const { return GetSlot(selection_index); }
    void PressSlot(int index);
    // The first dragged cell of slots, or none (item-slot panels answer it as an item slot).
    UISlot* GetDragSlot() const;
    int CountActiveSlots() const;
    bool IsSelectedValid() const;
    bool IsSelectedInvisible() const;

    // Relays of the cells' gestures to the panel events.
    void OnClickSlot(UISlot* slot);
    void OnClickSlotRight(UISlot* slot);
    void OnClickSlotLong(UISlot* slot);
    void OnClickSlotDouble(UISlot* slot);
    void OnDragStart(UISlot* slot);
    void OnDragEnd(UISlot* slot);
    void OnDragTo(UISlot* slot, UISlot* target);
    void OnPressAccept(UISlot* slot);
    void OnPressCancel(UISlot* slot);
    void OnPressUse(UISlot* slot);

    // Subclasses that override these run the base first.
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static std::vector<platform::Ref<UISlotPanel>> slot_panels;
};

}  // namespace Tillora
