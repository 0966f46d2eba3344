/*
 * Keeps a process-wide list of enabled cameras and converts points between world, viewport and
 * screen space. ToLocal brings a world point into camera space, and WorldToViewportPoint measures
 * it against HalfExtents; ViewportToWorldPoint runs the same steps backwards. Screen conversions
 * add pixelRect on top, and rays start from an unprojected near-plane point. The list holds raw
 * pointers, so the enable, disable and destroy hooks and the destructor keep it in step with live
 * cameras.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/render/Screen.h"

namespace platform {

namespace {

// Enabled cameras in enable order, of every world; queries keep those of the current one.
std::vector<Camera*>& Registry() {
    static std::vector<Camera*> cameras;
    return cameras;
}

void Unregister(Camera* camera) {
    auto& cameras = Registry();
    cameras.erase(std::remove(cameras.begin(), cameras.end(), camera), cameras.end());
}

}  // namespace

Camera::~Camera() { Unregister(this); }

void Camera::OnEnable() {
    // Removing first keeps one entry per camera; enabling a listed one again moves it to the end
    // of the order.
    Unregister(this);
    Registry().push_back(this);
}

void Camera::OnDisable() { Unregister(this); }
void Camera::OnDestroy() { Unregister(this); }

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    World* current = World::CurrentOrNull();
    for (Camera* c : Registry()) {
        if (c->destroyed() || !c->isActiveAndEnabled()) continue;
        // With no current world this filter is skipped, and cameras of every world pass.
        if (current && &c->world() != current) continue;
        out.push_back(c);
    }
    return out;
}

Camera* Camera::main() {
    for (Camera* c : allCameras()) {
        if (c->CompareTag("MainCamera")) return c;
    }
    return nullptr;
}

Rect Camera::pixelRect() const {
    float sw = static_cast<float>(Screen::width());
    float sh = static_cast<float>(Screen::height());
    // The edges are clamped, not the size, so a rect partly off screen is cut: x -0.25 with width
    // 0.5 covers 0 to 0.25, or 400 of 1600 pixels.
    float x0 = std::clamp(rect.xMin(), 0.0f, 1.0f);
    float y0 = std::clamp(rect.yMin(), 0.0f, 1.0f);
    float x1 = std::clamp(rect.xMax(), 0.0f, 1.0f);
    float y1 = std::clamp(rect.yMax(), 0.0f, 1.0f);
    return Rect::MinMaxRect(x0 * sw, y0 * sh, x1 * sw, y1 * sh);
}

int Camera::pixelWidth() const { return std::max(1, static_cast<int>(std::nearbyint(pixelRect().width))); }
int Camera::pixelHeight() const { return std::max(1, static_cast<int>(std::nearbyint(pixelRect().height))); }

float Camera::aspect() const {
    Rect r = pixelRect();
    // A rect clamped to nothing answers 1, which avoids a division by zero here.
    return r.height > 0 && r.width > 0 ? r.width / r.height : 1.0f;
}

Vector2 Camera::HalfExtents() const {
    // At 60 degrees, tan(30) gives a half-height of about 0.577 per unit of distance; at 16:9 the
    // half-width is then about 1.026.
    float halfHeight = orthographic ? orthographicSize : std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    return {halfHeight * aspect(), halfHeight};
}

Vector3 Camera::ToLocal(const Vector3& world) const {
    return Quaternion::Inverse(transform().rotation()) * (world - transform().position());
}

Vector3 Camera::FromLocal(const Vector3& local) const {
    return transform().position() + transform().rotation() * local;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    Matrix4x4 pose = Matrix4x4::TRS(transform().position(), transform().rotation(), Vector3::one);
    // The inverse pose yields +z forward; the z flip has to act after it, so it stands on the
    // left.
    return Matrix4x4::Scale({1, 1, -1}) * pose.inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    if (orthographic) {
        Vector2 half = HalfExtents();
        return Matrix4x4::Ortho(-half.x, half.x, -half.y, half.y, nearClipPlane, farClipPlane);
    }
    return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& position) const {
    Vector3 local = ToLocal(position);
    Vector2 half = HalfExtents();
    float scale = 1.0f;
    if (!orthographic) {
        // A point in the camera's plane has no image; keep the sign of the side it is on.
        float z = std::fabs(local.z) < 1e-6f ? std::copysign(1e-6f, local.z) : local.z;
        // A negative z mirrors points behind the camera, which can still land in 0..1; the sign of
        // the returned z tells them apart.
        scale = 1.0f / z;
    }
    float nx = local.x * scale / half.x;
    float ny = local.y * scale / half.y;
    // Maps -1..1 to 0..1: with orthographicSize 5, a local y of 2.5 gives ny 0.5 and a viewport y
    // of 0.75.
    return {(nx + 1.0f) * 0.5f, (ny + 1.0f) * 0.5f, local.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& position) const {
    Vector2 half = HalfExtents();
    float nx = position.x * 2.0f - 1.0f;
    float ny = position.y * 2.0f - 1.0f;
    // The perspective view widens with distance, so x and y scale with depth; at z 0 the result is
    // the camera's own position.
    float scale = orthographic ? 1.0f : position.z;
    return FromLocal({nx * half.x * scale, ny * half.y * scale, position.z});
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& position) const {
    Rect r = pixelRect();
    return {r.x + position.x * r.width, r.y + position.y * r.height, position.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& position) const {
    Rect r = pixelRect();
    Vector2 n = r.NormalizedPosition({position.x, position.y});
    return {n.x, n.y, position.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& position) const {
    return ViewportToScreenPoint(WorldToViewportPoint(position));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& position) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(position));
}

Ray Camera::ViewportPointToRay(const Vector3& position) const {
    Vector3 onNear = ViewportToWorldPoint({position.x, position.y, nearClipPlane});
    if (orthographic) return Ray(onNear, transform().forward());
    return Ray(onNear, onNear - transform().position());
}

Ray Camera::ScreenPointToRay(const Vector3& position) const {
    return ViewportPointToRay(ScreenToViewportPoint(position));
}

}  // namespace platform
