// The movement model of PlayerCharacter, run in each physics step.
#include <cmath>
#include <limits>

#include "tillora/core/seams/PlayerCraftServices.h"
#include "tillora/core/tools/NavMeshTool.h"
#include "tillora/core/tools/PhysicsTool.h"
#include "tillora/player/character/PlayerCharacter.h"
#include "tillora/player/character/PlayerCharacterJump.h"
#include "tillora/world/destruct/Destructible.h"
#include "tillora/world/selectable/Selectable.h"

namespace Tillora {

using platform::Quaternion;
using platform::Vector3;

namespace {

// Turns q toward r by at most max_degrees, on the arc the step asks for.
Quaternion TurnToward(const Quaternion& q, const Quaternion& r, float max_degrees) {
    // The absolute value treats q and -q as the same rotation. The cap at 1 keeps rounding from
    // handing acos a value outside its range, which would give NaN.
    float d = std::min(std::fabs(Quaternion::Dot(q, r)), 1.0f);
    if (d > 0.999999f) return r;
    float angle = 2 * std::acos(d) * 57.29578f;
    if (angle == 0) return r;
    // The fraction is the share of the arc allowed in this step: with 90 degrees to go and a limit
    // of 9 it is 0.1. The cap at 1 keeps the turn from passing r.
    return Quaternion::SlerpUnclamped(q, r, std::min(1.0f, max_degrees / angle));
}

Vector3 Flat(const Vector3& v) { return {v.x, 0, v.z}; }

}  // namespace

// The order matters: the next path point and the ground state are refreshed first because
// WantedVelocity reads both, and WantedFacing reads the move blended just before it.
void PlayerCharacter::MovePhysics(const PlayerMoveInput& input, float step) {
    UpdateFollowAndPath();
    DetectGround();

    Vector3 wanted = WantedVelocity(input, step);
    move = Vector3::Lerp(move, wanted, move_accel * step);
    if (rigid) rigid->SetVelocity(move);

    Vector3 wanted_facing = WantedFacing(input);
    // WantedFacing answers with a unit vector or with zero for no wish. On zero the last facing
    // stays, so the body keeps its direction when it stops.
    if (wanted_facing.magnitude() > 0.5f) facing = wanted_facing;

    if (rigid) {
        Quaternion target = Quaternion::LookRotation(facing, Vector3::up);
        rigid->MoveRotation(TurnToward(rigid->rotation(), target, rotate_speed * step));
    }

    Vector3 pos = transform().position();
    // A smoothed displacement per physics step, not a speed. Walking at 4 units per second with a
    // step of 0.02 covers 0.08 per step, well above the 0.02 that counts as stuck below.
    move_average = Vector3::MoveTowards(move_average, pos - prev_pos, step);
    prev_pos = pos;

    // Stuck: a walk that has run a while without getting anywhere ends, keeping its targets.
    if (move_average.magnitude() < 0.02f && auto_move_timer > 1) auto_move = false;

    // This step's velocity is already set, so ending the walk here affects the velocity from the
    // next step on.
    if (input.controls_moving || input.joystick_active || input.double_touch) StopAutoMove();

    if (is_action && can_cancel_action && (auto_move || input.controls_moving || input.joystick_active)) CancelAction();

    if (is_sleep && (is_action || IsMoving() || !sleep_target)) StopSleep();
}

void PlayerCharacter::UpdateFollowAndPath() {
    platform::SceneObject* followed = nullptr;
    if (Destructible* attack = auto_move_attack.get()) {
        // An attack target takes precedence over a selected object. Only the plain Interact type
        // is followed: for bound and surface types InteractMove aims at a chosen point, which
        // following would replace with the object's own position.
        followed = &attack->gameObject();
    } else if (Selectable* select = auto_move_select.get(); select && select->type == SelectableType::Interact) {
        followed = &select->gameObject();
    }
    if (auto_move && followed) {
        Vector3 target = followed->transform().position();
        // Small shifts of the target are ignored, so a new path is requested only after it has
        // moved more than one unit from the stored goal.
        if (Vector3::Distance(target, auto_move_target) > 1) {
            auto_move_target = target;
            auto_move_target_next = target;
            CalculateNavmesh();
        }
    }
    if (auto_move && use_navmesh && path_found && path_index < static_cast<int>(nav_paths.size())) {
        auto_move_target_next = nav_paths[static_cast<size_t>(path_index)];
        Vector3 pos = transform().position();
        // Height is left out, so a path point slightly above or below the character's origin still
        // counts as reached. After the last one the index equals the size and
        // auto_move_target_next keeps that last point.
        Vector3 gap = Flat(auto_move_target_next - pos);
        if (gap.magnitude() < 0.2f) path_index++;
    }
}

void PlayerCharacter::DetectGround() {
    float hdist = GetColliderHeightRadius();
    float radius = GetColliderRadius() * 0.9f;
    float ground_distance = 0;
    is_grounded = PhysicsTool::DetectGround(transform(), GetColliderCenter(), hdist, radius, ground_layer,
                                            ground_distance, ground_normal);
    // Ground that is too steep counts as air, so WantedVelocity adds the fall vector there instead
    // of walking along the slope.
    if (is_grounded && Vector3::Angle(ground_normal, Vector3::up) > slope_angle_max) is_grounded = false;
}

Vector3 PlayerCharacter::WantedVelocity(const PlayerMoveInput& input, float step) {
    if (!IsMovementEnabled()) return Vector3::zero;
    auto_move_timer += step;

    Vector3 velocity;
    Vector3 pos = transform().position();
    if (auto_move) {
        if (auto_move_timer > 0.02f) {
            Vector3 dir = (auto_move_target_next - pos).normalized();
            // Distance to the final goal, not to the next path point, so corners do not slow the
            // walk. On flat ground with a move speed of 4, the speed drops only within 0.4 units:
            // at 0.3 it is min(4, 3) = 3.
            float k = std::min(1.0f, Vector3::Distance(pos, auto_move_target));
            Vector3 h(k * dir.x, 0, k * dir.z);
            float speed = std::min(GetMoveSpeed(), 10 * h.magnitude());
            velocity = h.normalized() * speed;
        }
    } else if (IsControlsEnabled()) {
        PlayerCraftServices* craft = Crafting();
        bool build_mode = craft && craft->IsBuildMode();
        Vector3 dir = input.camera_yaw * input.move;
        if (input.joystick_active && !build_mode)
            dir = input.camera_yaw * Vector3(input.joystick_dir.x, 0, input.joystick_dir.y);
        velocity = dir * GetMoveSpeed();
    }

    if (!is_grounded || IsJumping()) {
        // During the jump the fall vector stays as it was set, giving a constant rise; afterwards
        // it shifts toward the full downward speed by fall_gravity per second.
        if (!IsJumping()) fall_vect = Vector3::MoveTowards(fall_vect, Vector3::down * fall_speed, fall_gravity * step);
        velocity += fall_vect;
    } else {
        float m = velocity.magnitude();
        // Bends the direction along the slope, then restores the original magnitude, so walking
        // uphill is as fast as walking on the flat.
        Vector3 along = Vector3::ProjectOnPlane(velocity.normalized(), ground_normal).normalized();
        velocity = along * m;
    }
    return velocity;
}

Vector3 PlayerCharacter::WantedFacing(const PlayerMoveInput& input) const {
    if (!IsMovementEnabled()) return Vector3::zero;
    Vector3 wanted;
    if (IsMoving()) wanted = Flat(move).normalized();
    if (!input.camera_free_rotation && input.gamepad) {
        Vector3 g = input.camera_yaw * Vector3(input.freelook.x, 0, input.freelook.y);
        if (g.magnitude() > 0.5f) wanted = g.normalized();
    }
    return wanted;
}

// ---- navigation paths

void PlayerCharacter::CalculateNavmesh() {
    // One request at a time: a further call is ignored until the result arrives or ClearPathFlags
    // lifts the flag.
    if (!auto_move || !use_navmesh || calculating_path) return;
    calculating_path = true;
    path_found = false;
    path_index = 0;
    // Until a path is found the character heads straight for the goal; after a failed search it
    // keeps doing so, because path_found stays false.
    auto_move_target_next = auto_move_target;
    // The callback may run after the character is gone; the handle then tests false and the result
    // is dropped.
    platform::Ref<PlayerCharacter> self(this);
    NavMeshTool::CalculatePath(transform().position(), auto_move_target, 1, [self](const NavMeshToolPath& path) {
        if (self) self->FinishCalculateNavmesh(path.success, path.path);
    });
}

void PlayerCharacter::FinishCalculateNavmesh(bool success, const std::vector<Vector3>& path) {
    calculating_path = false;
    path_found = success;
    nav_paths = path;
    path_index = 0;
}

}  // namespace Tillora
