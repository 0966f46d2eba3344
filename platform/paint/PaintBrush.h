#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/paint/PaintableTexture.h"

namespace platform {

// Paints the masks it touches: every physics step (while enabled and `painting`) the texels
// within `radius` of its object's position take `color` in the chosen channels. By default
// it removes the green (the fleece) and leaves the other channels.
class PaintBrush : public Component {
public:
    float radius = 0.05f;          // world units
    Color color = Color::clear;
    unsigned channels = PaintGreen;
    float opacity = 1.0f;          // 0..1 of the way to `color` per stroke
    bool painting = true;          // paints each physics step
    // The masks it paints; when empty, every enabled paintable of the world.
    std::vector<Ref<PaintableTexture>> targets;

    // The fields a scene file sets, by name and member; the content loader reads them.
    template <class D>
    static void Declare(D& d) {
        d.Field("radius", &PaintBrush::radius)
            .Field("color", &PaintBrush::color)
            .Field("opacity", &PaintBrush::opacity)
            .Field("painting", &PaintBrush::painting)
            .Field("targets", &PaintBrush::targets);
    }

    // One stroke at the object's position, or at a given world point; answers the texels changed.
    int Paint();
    int PaintAt(const Vector3& worldPoint);

    void FixedUpdate() override;
};

}  // namespace platform
