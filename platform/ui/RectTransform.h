#pragma once
#include <array>

#include "platform/core/Component.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/Rect.h"

namespace platform {

// The rectangle of a canvas element, laid out in its parent's rectangle. The object's
// Transform stays the one pose: the local position is the pivot's place in the parent, and
// `anchoredPosition` is that place measured from the anchors' reference point. When the
// parent's rectangle or the anchors change, the anchored position is kept and the local
// position follows; when the transform is moved directly, the anchored position follows.
class RectTransform : public Component {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    Vector2 anchorMin{0.5f, 0.5f};  // fractions of the parent's rectangle
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};      // fraction of this rectangle that sits at the local position
    Vector2 sizeDelta{100.0f, 100.0f};  // size beyond the span of the anchors

    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(const Vector2& position);
    Vector3 anchoredPosition3D() const;
    void SetAnchoredPosition3D(const Vector3& position);

    // The fields a scene file sets, by name and member; the content loader reads them.
    template <class D>
    static void Declare(D& d) {
        d.Field("anchorMin", &RectTransform::anchorMin)
            .Field("anchorMax", &RectTransform::anchorMax)
            .Field("pivot", &RectTransform::pivot)
            .Field("sizeDelta", &RectTransform::sizeDelta);
        d.Setter("anchoredPosition", &RectTransform::SetAnchoredPosition);  // after the anchors it is relative to
    }

    // Corners relative to the anchors (the lower-left and upper-right ones).
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(const Vector2& value);
    void SetOffsetMax(const Vector2& value);

    // In the object's own space, relative to the pivot.
    Rect rect() const;
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // Lower-left, upper-left, upper-right, lower-right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;
    // The world point of the rectangle's centre.
    Vector3 worldCenter() const;

    // The rectangle of the parent element (empty at the origin when there is none).
    Rect parentRect() const;
    RectTransform* parentRectTransform() const;

    // Brings this element and its ancestors up to date with the rule above.
    void Resolve() const;
    void ResolveChain() const;

    // The element's rectangle, adding one when the object has none.
    static RectTransform& Of(SceneObject& object);

    // Takes the anchored position from where the object stands when the element is made.
    void Awake() override;

private:
    Vector2 AnchorReference() const;

    mutable Vector2 anchoredPosition_;
    mutable Vector2 syncedLocal_;
    mutable Vector2 syncedReference_;
    mutable bool synced_ = false;
};

}  // namespace platform
