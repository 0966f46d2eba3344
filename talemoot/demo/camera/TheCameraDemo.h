#pragma once
#include "platform/content/Declaration.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/render/Camera.h"

namespace Talemoot::Demo {

// The demo's follow camera. After each frame it turns its offset by the demo keys, zooms it by the
// scroll wheel, places a target object ("CameraTarget") at the followed object plus that offset
// and glides there. The demo player walks relative to its yaw. One per scene.
class TheCameraDemo : public platform::Behaviour {
public:
    float move_speed = 10;      // rotation blend rate and 1 / smoothing time
    float rotate_speed = 90;    // degrees per second per unit of key turn
    float zoom_speed = 0.5f;    // zoom per unit of scroll
    float zoom_in_max = 0.5f;
    float zoom_out_max = 1;     // the zoom goes down to -zoom_out_max

    platform::Ref<platform::SceneObject> follow_target;   // unset: the demo player's object
    platform::Vector3 follow_offset;                      // offset from the followed object at zoom 0

    platform::Vector3 current_vel;
    platform::Vector3 rotated_offset;
    platform::Vector3 current_offset;
    float current_rotate = 0;   // this frame's key turn, negated
    float current_zoom = 0;

    platform::Ref<platform::SceneObject> target_transform;
    platform::Ref<platform::Camera> cam;

    static TheCameraDemo* Get();
    // The instance's camera, else the scene's main camera.
    static platform::Camera* GetCamera();
    platform::Camera* GetCam() const { return cam.get(); }

    platform::Vector3 GetTargetPos() const;
    platform::Vector3 GetTargetPosOffsetFace(float dist) const;
    platform::Vector3 GetFacingFront() const;
    platform::Vector3 GetFacingRight() const;
    platform::Quaternion GetFacingRotation() const;
    platform::Quaternion GetRotation() const;   // the yaw alone
    void MoveToTarget(const platform::Vector3& pos);

    static void Declare(platform::Declaration<TheCameraDemo>& d);

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    static platform::Ref<TheCameraDemo> _instance;
};

}  // namespace Talemoot::Demo
