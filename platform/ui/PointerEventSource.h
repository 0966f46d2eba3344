/*
 * Turns the handler interfaces into callbacks, so that another component can react to an object's
 * pointer events without implementing them. The event system calls an override, which invokes the
 * callback of the same kind. The event data is passed on by reference, so a subscriber that calls
 * Use() marks the very event the event system handed over.
 */
#pragma once
#include "platform/core/Callback.h"
#include "platform/core/Component.h"
#include "platform/ui/PointerHandlers.h"

namespace platform {

// Hands its object's pointer events to whoever subscribes, for elements whose behaviour
// lives in another component. Being a handler of every kind, it takes the press and the
// drags of its object.
class PointerEventSource : public Component,
                           public IPointerEnterHandler,
                           public IPointerExitHandler,
                           public IPointerDownHandler,
                           public IPointerUpHandler,
                           public IPointerClickHandler,
                           public IBeginDragHandler,
                           public IDragHandler,
                           public IEndDragHandler,
                           public IDropHandler,
                           public IScrollHandler {
public:
    // The interfaces make the object a handler, not the subscriptions: it takes a press even while
    // onPointerDown has no subscriber, and an ancestor's down handler does not get it.
    Callback<PointerEventData&> onPointerEnter;
    Callback<PointerEventData&> onPointerExit;
    Callback<PointerEventData&> onPointerDown;
    // Comes to the object that took the press even if the pointer has since left it;
    // onPointerClick follows only for a release over it.
    Callback<PointerEventData&> onPointerUp;
    Callback<PointerEventData&> onPointerClick;
    Callback<PointerEventData&> onBeginDrag;
    Callback<PointerEventData&> onDrag;
    Callback<PointerEventData&> onEndDrag;
    // Raised on the object the drag is released over, while onEndDrag belongs to the one being
    // dragged.
    Callback<PointerEventData&> onDrop;
    Callback<PointerEventData&> onScroll;

    void OnPointerEnter(PointerEventData& e) override { onPointerEnter.Invoke(e); }
    void OnPointerExit(PointerEventData& e) override { onPointerExit.Invoke(e); }
    void OnPointerDown(PointerEventData& e) override { onPointerDown.Invoke(e); }
    void OnPointerUp(PointerEventData& e) override { onPointerUp.Invoke(e); }
    void OnPointerClick(PointerEventData& e) override { onPointerClick.Invoke(e); }
    void OnBeginDrag(PointerEventData& e) override { onBeginDrag.Invoke(e); }
    void OnDrag(PointerEventData& e) override { onDrag.Invoke(e); }
    void OnEndDrag(PointerEventData& e) override { onEndDrag.Invoke(e); }
    void OnDrop(PointerEventData& e) override { onDrop.Invoke(e); }
    void OnScroll(PointerEventData& e) override { onScroll.Invoke(e); }
};

}  // namespace platform
