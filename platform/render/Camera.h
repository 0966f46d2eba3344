#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector3.h"
#include "platform/render/Rect.h"

namespace platform {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

// A view of the world. It looks along its object's +z with +y up. Screen points are pixels of
// the Screen counted from the bottom-left; their z is the distance in world units in front of
// the camera. Viewport points are the same in 0..1 over the camera's `rect`.
class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the vertical extent in world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;             // cameras of lower depth draw first
    Rect rect{0, 0, 1, 1};          // the part of the screen it draws to, 0..1
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 0.0f};
    int cullingMask = -1;           // layers it draws

    // The fields a scene file sets, by name and member; the content loader reads them.
    template <class D>
    static void Declare(D& d) {
        d.Field("fieldOfView", &Camera::fieldOfView)
            .Field("orthographic", &Camera::orthographic)
            .Field("orthographicSize", &Camera::orthographicSize)
            .Field("nearClipPlane", &Camera::nearClipPlane)
            .Field("farClipPlane", &Camera::farClipPlane)
            .Field("depth", &Camera::depth)
            .Field("cullingMask", &Camera::cullingMask);
    }

    // The first enabled camera, active in the hierarchy, whose object is tagged "MainCamera", in the
    // order they were enabled; null when there is none. Only cameras of the current world count.
    static Camera* main();
    // Enabled cameras of the current world in the order they were enabled.
    static std::vector<Camera*> allCameras();

    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;  // width / height of pixelRect

    // World to the camera's space with -z forward (as a renderer wants it), and the projection.
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;

    Vector3 WorldToScreenPoint(const Vector3& position) const;
    Vector3 WorldToViewportPoint(const Vector3& position) const;
    Vector3 ScreenToWorldPoint(const Vector3& position) const;
    Vector3 ViewportToWorldPoint(const Vector3& position) const;
    Vector3 ScreenToViewportPoint(const Vector3& position) const;
    Vector3 ViewportToScreenPoint(const Vector3& position) const;
    // From the near plane through the point (z of the point is ignored).
    Ray ScreenPointToRay(const Vector3& position) const;
    Ray ViewportPointToRay(const Vector3& position) const;

    ~Camera() override;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // Camera space with +z forward, from the transform's position and rotation (scale ignored).
    Vector3 ToLocal(const Vector3& world) const;
    Vector3 FromLocal(const Vector3& local) const;
    // Half-width and half-height of the view at distance 1 (perspective) or at any distance (ortho).
    Vector2 HalfExtents() const;
};

}  // namespace platform
