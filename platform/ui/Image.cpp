#include "platform/ui/Image.h"

#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/ui/RectTransform.h"

namespace platform {

namespace {

constexpr float kSlack = 1e-5f;

// Screen directions of a clockwise sweep start: right, up, left, down.
const Vector2 kRight{1, 0}, kUp{0, 1}, kLeft{-1, 0}, kDown{0, -1};

// The angle (degrees, 0..360) from `from` to `to`, turning clockwise on the screen (y up).
float ClockwiseAngle(const Vector2& from, const Vector2& to) {
    float ccw = std::atan2(from.x * to.y - from.y * to.x, Vector2::Dot(from, to)) * Mathf::Rad2Deg;
    float cw = -ccw;
    if (cw < 0) cw += 360.0f;
    return cw;
}

struct Sweep {
    Vector2 centre;     // in 0..1 over the rectangle
    Vector2 clockwise;  // start direction when clockwise
    Vector2 counter;    // start direction when counter-clockwise
    float span;         // degrees
};

Sweep SweepOf(Image::FillMethod method, int origin) {
    using M = Image::FillMethod;
    origin &= 3;
    if (method == M::Radial90) {
        // From the corner, between its two edges.
        const Sweep s[] = {{{0, 0}, kUp, kRight, 90},
                           {{0, 1}, kRight, kDown, 90},
                           {{1, 1}, kDown, kLeft, 90},
                           {{1, 0}, kLeft, kUp, 90}};
        return s[origin];
    }
    if (method == M::Radial180) {
        // From the middle of an edge, over the half facing the rectangle.
        const Sweep s[] = {{{0.5f, 0}, kLeft, kRight, 180},
                           {{0, 0.5f}, kUp, kDown, 180},
                           {{0.5f, 1}, kRight, kLeft, 180},
                           {{1, 0.5f}, kDown, kUp, 180}};
        return s[origin];
    }
    // Radial360: from the centre, starting towards the origin's edge.
    const Vector2 start[] = {kDown, kRight, kUp, kLeft};
    return {{0.5f, 0.5f}, start[origin], start[origin], 360};
}

}  // namespace

bool Image::IsFilledAt(const Vector2& p) const {
    if (type != Type::Filled) return true;
    const float amount = Mathf::Clamp01(fillAmount);
    if (amount <= 0) return false;
    if (amount >= 1) return true;
    switch (fillMethod) {
        case FillMethod::Horizontal:
            return (fillOrigin & 1) == 0 ? p.x <= amount + kSlack : p.x >= 1 - amount - kSlack;
        case FillMethod::Vertical:
            return (fillOrigin & 1) == 0 ? p.y <= amount + kSlack : p.y >= 1 - amount - kSlack;
        default: break;
    }
    Sweep s = SweepOf(fillMethod, fillOrigin);
    Vector2 d = p - s.centre;
    if (d.sqrMagnitude() < 1e-12f) return true;
    float angle = fillClockwise ? ClockwiseAngle(s.clockwise, d) : ClockwiseAngle(d, s.counter);
    // Outside the span (the far side of an edge or corner) is never drawn.
    if (angle > s.span + kSlack && angle < 360.0f - kSlack) return false;
    if (angle >= 360.0f - kSlack) angle = 0;
    return angle <= amount * s.span + kSlack;
}

void Image::SetNativeSize() {
    if (!sprite) return;
    RectTransform& rt = rectTransform();
    rt.anchorMax = rt.anchorMin;
    rt.sizeDelta = sprite->rect.size();
}

}  // namespace platform
