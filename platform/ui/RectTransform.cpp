/*
 * Computes a canvas element's rectangle from its parent's rectangle, its anchors, pivot and
 * sizeDelta, and keeps the anchored position and the Transform's local position in step. Sizes are
 * recomputed up the parent chain on each query, while positions are reconciled lazily: Resolve
 * compares the transform and the anchor reference with the values it last saw and updates
 * whichever side is stale. World queries therefore call ResolveChain before they use the
 * transform.
 */
#include "platform/ui/RectTransform.h"

#include <vector>

#include "platform/core/SceneObject.h"

namespace platform {

namespace {

bool Same(const Vector2& a, const Vector2& b) { return a.x == b.x && a.y == b.y; }

Vector2 Lerp(const Vector2& a, const Vector2& b, const Vector2& t) {
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}

}  // namespace

RectTransform& RectTransform::Of(SceneObject& object) {
    if (auto* r = object.GetComponent<RectTransform>()) return *r;
    return object.AddComponent<RectTransform>();
}

// An earlier query or SetAnchoredPosition may already have synced the element, and then nothing is
// left to take over.
void RectTransform::Awake() {
    if (!synced_) Resolve();
}

// Looks at the direct parent only, so a plain object in between cuts the element off from
// rectangles further up.
RectTransform* RectTransform::parentRectTransform() const {
    Transform* p = transform().parent();
    return p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::parentRect() const {
    RectTransform* p = parentRectTransform();
    return p ? p->rect() : Rect{};
}

// Recurses to the root through parentRect. With a parent 800 wide, anchors 0 to 1, sizeDelta -20
// and pivot 0.5, the width is 780 and x starts at -390.
Rect RectTransform::rect() const {
    Rect parent = parentRect();
    Vector2 size = Vector2::Scale(parent.size(), anchorMax - anchorMin) + sizeDelta;
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

// The pivot picks the point between the anchors: a parent spanning -400 to 400 with anchors 0 and
// 0.5 and pivot 0.5 gives fraction 0.25, so -200.
Vector2 RectTransform::AnchorReference() const {
    Rect parent = parentRect();
    Vector2 anchor = Lerp(anchorMin, anchorMax, pivot);
    return parent.position() + Vector2::Scale(parent.size(), anchor);
}

void RectTransform::Resolve() const {
    Transform& t = transform();
    Vector3 local = t.localPosition();
    Vector2 localXY{local.x, local.y};
    Vector2 reference = AnchorReference();
    if (!synced_ || !Same(localXY, syncedLocal_)) {
        // First sight, or the transform was moved directly: its place wins.
        anchoredPosition_ = localXY - reference;
    } else if (!Same(reference, syncedReference_)) {
        // If the reference moves from 100 to 150 with an anchored position of 20, the local
        // position goes from 120 to 170.
        localXY = reference + anchoredPosition_;
        t.SetLocalPosition({localXY.x, localXY.y, local.z});
    }
    syncedLocal_ = localXY;
    syncedReference_ = reference;
    synced_ = true;
}

void RectTransform::ResolveChain() const {
    std::vector<const RectTransform*> chain;
    for (const RectTransform* r = this; r; r = r->parentRectTransform()) chain.push_back(r);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->Resolve();
}

Vector2 RectTransform::anchoredPosition() const {
    ResolveChain();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(const Vector2& position) {
    // Only the ancestors are resolved, because this element's own pending change is about to be
    // overwritten.
    if (RectTransform* p = parentRectTransform()) p->ResolveChain();
    Vector3 local = transform().localPosition();
    Vector2 reference = AnchorReference();
    Vector2 xy = reference + position;
    transform().SetLocalPosition({xy.x, xy.y, local.z});
    anchoredPosition_ = position;
    // Recording the values just written keeps the next Resolve from taking this for a direct move.
    syncedLocal_ = xy;
    syncedReference_ = reference;
    synced_ = true;
}

Vector3 RectTransform::anchoredPosition3D() const {
    Vector2 a = anchoredPosition();
    return {a.x, a.y, transform().localPosition().z};
}

void RectTransform::SetAnchoredPosition3D(const Vector3& position) {
    Vector3 local = transform().localPosition();
    transform().SetLocalPosition({local.x, local.y, position.z});
    SetAnchoredPosition({position.x, position.y});
}

// The anchor span cancels out: anchored position 10, sizeDelta 100 and pivot 0.5 give -40 here and
// 60 in offsetMax.
Vector2 RectTransform::offsetMin() const {
    return anchoredPosition() - Vector2::Scale(sizeDelta, pivot);
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Vector2::Scale(sizeDelta, Vector2::one - pivot);
}

// Moves one corner and leaves the other in place. Going from -40 to -60 with pivot 0.5 grows
// sizeDelta from 100 to 120 and shifts the anchored position from 10 to 0, so offsetMax stays 60.
void RectTransform::SetOffsetMin(const Vector2& value) {
    Vector2 offset = value - offsetMin();
    sizeDelta -= offset;
    SetAnchoredPosition(anchoredPosition() + Vector2::Scale(offset, Vector2::one - pivot));
}

void RectTransform::SetOffsetMax(const Vector2& value) {
    Vector2 offset = value - offsetMax();
    sizeDelta += offset;
    SetAnchoredPosition(anchoredPosition() + Vector2::Scale(offset, pivot));
}

// Leaves the anchored position alone, so the rectangle grows around its pivot. For size 300 in a
// parent of 800 with anchors 0.25 and 0.75, sizeDelta becomes 300 - 400 = -100.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = static_cast<int>(axis);
    Vector2 parentSize = parentRect().size();
    sizeDelta[i] = size - parentSize[i] * (anchorMax[i] - anchorMin[i]);
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    Rect r = rect();
    return {Vector3{r.xMin(), r.yMin(), 0}, Vector3{r.xMin(), r.yMax(), 0}, Vector3{r.xMax(), r.yMax(), 0},
            Vector3{r.xMax(), r.yMin(), 0}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    // TransformPoint goes through the ancestors' poses as well, so a stale ancestor would misplace
    // the corners.
    ResolveChain();
    auto corners = GetLocalCorners();
    for (auto& c : corners) c = transform().TransformPoint(c);
    return corners;
}

Vector3 RectTransform::worldCenter() const {
    ResolveChain();
    Vector2 c = rect().center();
    return transform().TransformPoint({c.x, c.y, 0});
}

}  // namespace platform
