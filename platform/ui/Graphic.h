#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace platform {

class Camera;
class Canvas;
class Material;
class RectTransform;

// A drawn canvas element (image, text). It takes part in the pointer's ray cast while it is
// active, enabled and a raycast target, and its canvas takes pointer events.
class Graphic : public Component {
public:
    Color color = Color::white;
    bool raycastTarget = true;
    std::shared_ptr<Material> material;  // may be missing: the default UI material

    // The fields a scene file sets, by name and member; the content loader reads them.
    template <class D>
    static void Declare(D& d) {
        d.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
    }

    // The nearest canvas on the object or its ancestors; null outside any canvas.
    Canvas* canvas() const;
    RectTransform& rectTransform() const;
    // color.a times the alphas of the canvas groups above.
    float inheritedAlpha() const;

    // Whether the screen point falls on this element, seen through the camera (none for an
    // overlay); `worldPoint` and `distance` describe the hit.
    virtual bool Raycast(const Vector2& screenPoint, const Camera* eventCamera, Vector3* worldPoint = nullptr,
                         float* distance = nullptr) const;
    // Sizes the rectangle to the element's natural size, where it has one.
    virtual void SetNativeSize() {}

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    unsigned long long registrationOrder() const { return registrationOrder_; }

private:
    friend class EventSystem;
    unsigned long long registrationOrder_ = 0;
};

}  // namespace platform
