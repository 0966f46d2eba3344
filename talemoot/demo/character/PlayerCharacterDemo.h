#pragma once
#include <functional>
#include <string>

#include "platform/content/Declaration.h"
#include "platform/core/Callback.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector3.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "talemoot/display/panels/Subscriptions.h"

namespace Talemoot::Demo {

// The demo's player: a rigid body with a capsule that walks under the demo keys (relative to the
// demo camera's heading) or to a clicked floor point, falls when nothing is under it, turns
// smoothly toward where it goes and can stand still for a timed action. One per scene.
class PlayerCharacterDemo : public platform::Behaviour {
public:
    float move_speed = 4;            // units per second
    float move_accel = 8;            // fraction of the gap to the wanted velocity closed per second
    float rotate_speed = 180;        // degrees per second
    float fall_speed = 20;           // downward speed added while not grounded
    float ground_detect_dist = 0.1f;
    int ground_layer = ~0;
    platform::Callback<const std::string&, float> onTriggerAnim;

    platform::Ref<platform::Rigidbody> rigid;
    platform::Ref<platform::CapsuleCollider> collide;
    platform::Vector3 move;          // the velocity given to the body
    platform::Vector3 facing;        // horizontal unit direction turned toward
    platform::Vector3 move_average;  // smoothed displacement per physics step
    platform::Vector3 prev_pos;
    bool auto_move = false;
    platform::Vector3 auto_move_target;
    platform::Vector3 auto_move_target_next;
    float auto_move_timer = 0;
    bool is_grounded = false, is_fronted = false, is_action = false;

    static PlayerCharacterDemo* Get();

    void MoveTo(const platform::Vector3& pos);
    void StopMove();
    void FaceTorward(const platform::Vector3& pos);
    void TriggerAnim(const std::string& anim, float duration);
    // Ignored while an action runs; `callback` comes after `duration` seconds.
    void TriggerAction(const std::string& anim, const platform::Vector3& face_at, float duration,
                       std::function<void()> callback = {});
    bool IsMoving() const;
    platform::Vector3 GetMove() const { return move; }
    platform::Vector3 GetFacing() const { return facing; }
    bool IsFronted() const { return is_fronted; }
    bool IsGrounded() const { return is_grounded; }
    bool IsAction() const { return is_action; }

    void OnClickFloor(platform::Vector3 pos) { MoveTo(pos); }
    void OnClick(platform::Vector3) {}
    void OnRightClick(platform::Vector3) {}

    static void Declare(platform::Declaration<PlayerCharacterDemo>& d);

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    platform::Vector3 WantedVelocity() const;
    platform::Vector3 ColliderCentre() const;
    void DetectGrounded();
    void DetectFronted();
    platform::Routine RunAction(float duration, std::function<void()> callback);

    Subscriptions subscriptions_;

    static platform::Ref<PlayerCharacterDemo> _instance;
};

}  // namespace Talemoot::Demo
