/*
 * Applies one spherical stroke to each target mask and sums the texels changed, so a mask listed
 * twice is painted twice.
 */
#include "platform/paint/PaintBrush.h"

#include "platform/core/World.h"

namespace platform {

int PaintBrush::Paint() { return PaintAt(transform().position()); }

int PaintBrush::PaintAt(const Vector3& worldPoint) {
    int changed = 0;
    auto stroke = [&](PaintableTexture& p) { changed += p.PaintSphere(worldPoint, radius, color, channels, opacity); };
    if (targets.empty()) {
        for (PaintableTexture* p : PaintableTexture::All(world())) stroke(*p);
    } else {
        for (auto& target : targets) {
            // Listed targets may be gone or disabled; All() returns registered ones, which needs
            // no such check.
            if (target && target->isActiveAndEnabled()) stroke(*target);
        }
    }
    return changed;
}

void PaintBrush::FixedUpdate() {
    if (painting) Paint();
}

}  // namespace platform
