#pragma once
#include "platform/content/Declaration.h"
#include "platform/core/Component.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/Camera.h"
#include "tillora/core/seams/CameraServices.h"

namespace Tillora {

class PlayerCharacter;
class PlayerControls;
class PlayerControlsMouse;

// When the cursor locks for free-look.
enum class FreelookMode { Hold = 0, Toggle = 10, Always = 20, Never = 30 };
inline platform::EnumNameTable<FreelookMode> EnumNames(FreelookMode) {
    return {{"Hold", FreelookMode::Hold},
            {"Toggle", FreelookMode::Toggle},
            {"Always", FreelookMode::Always},
            {"Never", FreelookMode::Never}};
}

// The follow camera. After each frame it places a target object ("CameraTarget") where the camera
// should be, at the turned and zoomed offset from the followed object, and moves to it, smoothly or
// at once; in free-look the pointer's motion turns the offset instead of the keys. It shakes on
// demand and answers which way is forward for movement, aiming and placement.
class TheCamera : public platform::Behaviour, public CameraServices {
public:
    float move_speed = 10;          // rotation blend rate and 1 / smoothing time
    float rotate_speed = 90;        // degrees per second per unit of key turn
    float zoom_speed = 0.5f;        // zoom per unit of scroll
    float zoom_in_max = 0.5f;       // 0.5 halves the offset
    float zoom_out_max = 1;         // the zoom goes down to -zoom_out_max; 1 doubles the offset
    bool inverted_rotate = false;
    bool smooth_camera = true;
    float rotate_speed_touch = 10;  // degrees per second per degree of two-finger turn
    float zoom_speed_touch = 1;     // zoom per unit of pinch

    FreelookMode freelook_mode = FreelookMode::Hold;
    float freelook_speed_x = 0;     // degrees per second per unit of pointer motion
    float freelook_speed_y = 0;

    platform::Ref<platform::SceneObject> follow_target;   // unset: the first player's object
    platform::Vector3 follow_offset;                      // offset from the followed object at zoom 0

    platform::Vector3 current_vel;     // carried by the smoothing
    platform::Vector3 rotated_offset;  // follow_offset as turned so far
    platform::Vector3 current_offset;  // turned, zoomed, plus custom_offset
    platform::Vector3 custom_offset;
    float current_rotate = 0;          // this frame's turn rate, degrees per second
    float current_zoom = 0;            // -zoom_out_max .. zoom_in_max

    platform::Ref<platform::SceneObject> target_transform;   // the target object
    bool is_locked = false;                                  // the cursor is locked for free-look
    platform::Ref<platform::Camera> cam;

    platform::Vector3 shake_vector;    // this frame's displacement before intensity
    float shake_timer = 0;             // seconds left
    float shake_intensity = 1;

    static TheCamera* Get();
    // The instance's camera, else the scene's main camera.
    static platform::Camera* GetCamera();
    platform::Camera* GetCam() const { return cam.get(); }

    bool IsLocked() const { return is_locked; }
    bool IsFreeRotation() const override;

    platform::Vector3 GetTargetPos() const override;
    platform::Vector3 GetTargetPosOffsetFace(float dist) const override;
    platform::Vector3 GetFacingFront() const override;
    platform::Vector3 GetFacingRight() const;
    platform::Vector3 GetFacingDir() const;
    platform::Quaternion GetFacingRotation() const override;
    platform::Quaternion GetRotation() const;   // the yaw alone
    platform::Vector3 GetAimDir(const PlayerCharacter& character, float distance) const;
    // The unit vector from `from` to the point `distance` in front of the camera; zero when that short.
    platform::Vector3 GetAimDir(const platform::Vector3& from, float distance) const;
    bool IsInside(const platform::Vector2& screen_pos) const;

    void MoveToTarget(const platform::Vector3& pos) override;
    void SetOffset(const platform::Vector3& offset) { custom_offset = offset; }
    void Shake(float intensity, float duration);
    void SetLockMode(bool locked);
    void ToggleLock();

    static void Declare(platform::Declaration<TheCamera>& d);

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    // What the controls and the pointer give this frame; all zero when either is missing.
    struct Input {
        float rotate_cam = 0;
        platform::Vector2 freelook;
        bool gamepad = false;
        float touch_rotate = 0;
        float touch_zoom = 0;
        float scroll = 0;
        bool hold_right = false;
        platform::Vector2 mouse_delta;
        bool using_mouse = false;
    };

    const PlayerControls* FirstControls() const;
    Input ReadInput() const;
    bool UsesGamepad() const;
    void UpdateLock(const Input& input);
    void FollowStep(const platform::Vector3& followed, float dt);
    void FreelookStep(const platform::Vector3& followed, const Input& input, float dt);
    void PlaceTarget(const platform::Vector3& followed, float dt);
    void ApplyCursorLock();

    platform::Ref<PlayerControlsMouse> right_click_source_;   // whose onRightClick we listen to
    int right_click_token_ = 0;

    static platform::Ref<TheCamera> _instance;
};

}  // namespace Tillora
