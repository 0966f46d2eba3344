/*
 * Sizes and places root canvases, lays out the elements below them, and answers which camera, root
 * and sorting canvas apply to a canvas. An enabled canvas registers with the event system, which
 * calls UpdateLayout on roots; nested canvases are laid out as part of their root's tree. Mode,
 * camera and overlay questions are answered from the root, so a nested canvas's own renderMode has
 * no effect on them.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/render/Screen.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace platform {

namespace {

Canvas* ParentCanvas(const Canvas& c) {
    // The search starts at the parent, since starting at the canvas's own object would find the
    // canvas itself.
    Transform* p = c.transform().parent();
    return p ? p->gameObject().GetComponentInParent<Canvas>() : nullptr;
}

void SetIfChanged(Transform& t, const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    // Equal values are not written again, so a canvas that has not moved leaves its transform
    // untouched on each pass.
    if (!(t.position() == position)) t.SetPosition(position);
    if (!(t.rotation() == rotation)) t.SetRotation(rotation);
    if (!(t.localScale() == scale)) t.SetLocalScale(scale);
}

void LayOut(Transform& t) {
    SceneObject& o = t.gameObject();
    if (!o.activeInHierarchy()) return;
    // Order matters: the object's own rectangle is resolved first, then its grids arrange the
    // children, and only then are the children visited.
    if (auto* r = o.GetComponent<RectTransform>()) r->Resolve();
    for (auto* grid : o.GetComponents<GridLayoutGroup>()) {
        if (grid->isActiveAndEnabled()) grid->SetLayout();
    }
    for (Transform* child : t.children()) LayOut(*child);
}

}  // namespace

void Canvas::Awake() { RectTransform::Of(gameObject()); }

void Canvas::OnEnable() {
    // Placed at the next layout pass, once the caller has chosen the render mode.
    world().GetSystem<EventSystem>().Register(*this);
}

void Canvas::OnDisable() {
    if (auto* es = world().FindSystem<EventSystem>()) es->Unregister(*this);
}

bool Canvas::isRootCanvas() const { return ParentCanvas(*this) == nullptr; }

Canvas& Canvas::rootCanvas() {
    Canvas* c = this;
    while (Canvas* p = ParentCanvas(*c)) c = p;
    return *c;
}

const Canvas& Canvas::rootCanvas() const { return const_cast<Canvas*>(this)->rootCanvas(); }

const Canvas& Canvas::sortingCanvas() const {
    const Canvas* c = this;
    // Climbs until a canvas overrides sorting or has no parent canvas; the flag makes no
    // difference on a root.
    while (!c->overrideSorting) {
        const Canvas* p = ParentCanvas(*c);
        if (!p) break;
        c = p;
    }
    return *c;
}

bool Canvas::isOverlay() const {
    const Canvas& root = rootCanvas();
    return root.renderMode == RenderMode::ScreenSpaceOverlay ||
           (root.renderMode == RenderMode::ScreenSpaceCamera && !root.worldCamera);
}

Camera* Canvas::eventCamera() const {
    const Canvas& root = rootCanvas();
    switch (root.renderMode) {
        case RenderMode::ScreenSpaceOverlay: return nullptr;
        case RenderMode::ScreenSpaceCamera: return root.worldCamera.get();
        case RenderMode::WorldSpace: return root.worldCamera ? root.worldCamera.get() : Camera::main();
    }
    return nullptr;
}

RectTransform& Canvas::rectTransform() { return RectTransform::Of(gameObject()); }

Rect Canvas::pixelRect() const {
    const Canvas& root = rootCanvas();
    if (root.renderMode == RenderMode::ScreenSpaceCamera && root.worldCamera) return root.worldCamera->pixelRect();
    return {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

void Canvas::PlaceRoot() {
    if (renderMode == RenderMode::WorldSpace) return;
    RectTransform& rt = rectTransform();
    // A zero or negative factor counts as 1, which also keeps the division below valid.
    const float scale = scaleFactor > 0 ? scaleFactor : 1.0f;
    Rect pixels = pixelRect();
    rt.anchorMin = rt.anchorMax = Vector2::zero;
    rt.pivot = {0.5f, 0.5f};
    // At 1920 by 1080 pixels and a scale of 2 the rectangle is 960 by 540 units, and the
    // transform's scale brings it back to full size.
    rt.sizeDelta = pixels.size() / scale;
    Camera* cam = renderMode == RenderMode::ScreenSpaceCamera ? worldCamera.get() : nullptr;
    if (!cam) {
        Vector2 c = pixels.center();
        SetIfChanged(transform(), {c.x, c.y, 0}, Quaternion::identity, {scale, scale, scale});
        return;
    }
    const Transform& ct = cam->transform();
    // Height of the camera's view at the plane: an orthographicSize of 5 gives 10, and a 60 degree
    // field of view at distance 100 gives about 115.5. Dividing by the canvas height gives world
    // units per canvas unit.
    float viewHeight = cam->orthographic
                           ? 2.0f * cam->orthographicSize
                           : 2.0f * planeDistance * std::tan(cam->fieldOfView * 0.5f * Mathf::Deg2Rad);
    float unit = viewHeight / rt.sizeDelta.y;
    SetIfChanged(transform(), ct.position() + ct.forward() * planeDistance, ct.rotation(), {unit, unit, unit});
}

void Canvas::UpdateLayout() {
    if (!isActiveAndEnabled()) return;
    if (isRootCanvas()) PlaceRoot();
    LayOut(transform());
}

void Canvas::ForceUpdateCanvases(World& world) { world.GetSystem<EventSystem>().UpdateCanvases(); }

}  // namespace platform
