#pragma once
#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandlers.h"

namespace platform {

// A clickable element: a left press and release over it invokes onClick, while it is
// interactable (itself and every canvas group above). It takes the press of its object, so
// the handlers of its ancestors do not get it.
class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler,
               public IPointerClickHandler {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;  // may be missing; the graphic that shows the button's state
    EventList<> onClick;

    // The fields a scene file sets, by name and member; the content loader reads them.
    template <class D>
    static void Declare(D& d) {
        d.Field("interactable", &Button::interactable)
            .Field("targetGraphic", &Button::targetGraphic)
            .Field("onClick", &Button::onClick);
    }

    bool IsInteractable() const;
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }

    void Awake() override;
    void OnDisable() override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;

private:
    bool pointerInside_ = false;
    bool pointerDown_ = false;
};

}  // namespace platform
