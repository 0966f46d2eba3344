/*
 * Ties a canvas element to the event system while it is enabled, and tests whether a screen point
 * hits it. The test turns the point into a world position on the rectangle, then checks the bounds
 * and last the canvas groups, so the outputs are written only on a hit.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace platform {

void Graphic::Awake() { RectTransform::Of(gameObject()); }

void Graphic::OnEnable() { world().GetSystem<EventSystem>().Register(*this); }

void Graphic::OnDisable() {
    // The system is looked up with a null check, so disabling does nothing when the world has no
    // event system.
    if (auto* es = world().FindSystem<EventSystem>()) es->Unregister(*this);
}

Canvas* Graphic::canvas() const {
    for (const Transform* t = &transform(); t; t = t->parent()) {
        for (Canvas* c : t->gameObject().GetComponents<Canvas>()) {
            // A disabled canvas is passed over and the search goes on to its ancestors.
            if (c->enabled()) return c;
        }
    }
    return nullptr;
}

RectTransform& Graphic::rectTransform() const { return RectTransform::Of(gameObject()); }

float Graphic::inheritedAlpha() const { return color.a * CanvasGroup::AlphaAt(gameObject()); }

bool Graphic::Raycast(const Vector2& screenPoint, const Camera* eventCamera, Vector3* worldPoint,
                      float* distance) const {
    RectTransform& rt = rectTransform();
    Vector3 hit;
    if (!RectTransformUtility::ScreenPointToWorldPointInRectangle(rt, screenPoint, eventCamera, hit)) return false;
    // rect() is in local space, so the hit is brought back there before the bounds check.
    Vector3 local = transform().InverseTransformPoint(hit);
    if (!rt.rect().Contains({local.x, local.y})) return false;
    if (!CanvasGroup::BlocksRaycastsAt(gameObject())) return false;
    if (worldPoint) *worldPoint = hit;
    if (distance) {
        *distance = eventCamera ? Vector3::Distance(eventCamera->transform().position(), hit) : 0.0f;
    }
    return true;
}

}  // namespace platform
