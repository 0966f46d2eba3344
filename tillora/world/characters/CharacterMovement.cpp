// The movement of Character: ground and front detection, the choice of the steering point
// (path corner, avoidance point or the target itself) and the physics step.
#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/physics/RaycastHit.h"
#include "tillora/core/tools/NavMeshTool.h"
#include "tillora/core/tools/PhysicsTool.h"
#include "tillora/world/characters/Character.h"
#include "tillora/world/destruct/Destructible.h"

namespace Tillora {

using platform::Quaternion;
using platform::Vector3;

namespace {

// RequestPath refuses until navmesh_timer exceeds this. The timer restarts both when a request
// goes out and when its answer arrives, so a slow answer lengthens the gap between requests.
constexpr float kPathDelay = 0.5f;   // seconds between two path requests of one character

Vector3 Flat(const Vector3& v) { return {v.x, 0, v.z}; }

Vector3 RotateAboutUp(const Vector3& v, float degrees) { return Quaternion::AngleAxis(degrees, Vector3::up) * v; }

}  // namespace

// ---- detection

void Character::DetectGrounded() {
    const Vector3 pos = transform().position();
    const Vector3 center(pos.x + bounds_center_offset.x, pos.y + bounds_extent.y, pos.z + bounds_center_offset.z);
    // The probe starts bounds_extent.y above the position, so that height is added to leave
    // ground_detect_dist below it: an extent of 0.9 and a distance of 0.1 give a length of 1.
    const float length = ground_detect_dist + bounds_extent.y;
    const float radius = (bounds_extent.x + bounds_extent.z) * 0.5f;
    is_grounded = PhysicsTool::DetectGround(transform(), center, length, radius, ground_layer, grounded_dist, ground_normal);
    // Ground that is too steep counts as air, but ground_normal keeps its value: FindMoveDirection
    // needs it to stop a walk up that slope.
    if (is_grounded && Vector3::Angle(ground_normal, Vector3::up) > slope_angle_max) is_grounded = false;
}

// Casts three rays around the direction to move_target_avoid, the point UpdateMoveTarget chose
// last. When avoidance turns that point aside the rays turn with it, so they test the way being
// walked and not the way to the final target.
void Character::DetectFronted() {
    const Destructible* d = destruct.get();
    const float hit_range = d ? d->hit_range : 1.f;
    const Vector3 origin = d ? d->GetCenter() : transform().position();
    const Vector3 dir = (move_target_avoid - transform().position()).normalized();
    const float length = 2 * hit_range;
    const platform::SceneObject* followed = TargetObject();

    bool blocked[3] = {false, false, false};
    const float angles[3] = {0, -45, 45};
    float dist_sum = 0;
    int hits = 0;
    for (int i = 0; i < 3; ++i) {
        platform::RaycastHit hit;
        if (!PhysicsTool::RaycastCollision(origin, RotateAboutUp(dir, angles[i]) * length, hit)) continue;
        ++hits;
        dist_sum += hit.distance;
        // A hit on the followed or attacked object is no obstacle, but its distance still counts.
        blocked[i] = !followed || !hit.collider || &hit.collider->gameObject() != followed;
    }
    is_fronted_center = blocked[0];
    is_fronted_left = blocked[1];
    is_fronted_right = blocked[2];
    // The mean of the rays that hit: hits at 0.5 and 1.5 give 1. Without a hit it is 0, which does
    // not mean contact; is_fronted is then false and CalculateAvoidObstacle leaves the distance
    // unread.
    front_dist = hits > 0 ? dist_sum / static_cast<float>(hits) : 0.f;
    is_fronted = is_fronted_center || is_fronted_left || is_fronted_right;
}

// ---- steering

void Character::CalculateAvoidObstacle() {
    if (!avoid_obstacles || direct_move) return;
    // One blocked side sends the character to the other. If only the centre is blocked, no branch
    // applies and the earlier side stays, so the character does not waver in front of an obstacle.
    if (is_fronted_left && !is_fronted_right) {
        avoid_side = 1;
    } else if (is_fronted_right && !is_fronted_left) {
        avoid_side = -1;
    } else if (is_fronted_left && is_fronted_right && is_fronted_center && HasTarget()) {
        Vector3 to_target = (TargetPosition() - transform().position()).normalized();
        if (is_escaping) to_target = to_target * -1.f;
        const float dot = Vector3::Dot(to_target, transform().right());
        // The side changes only if the target lies more than 30 degrees to the left or right (dot
        // above 0.5). Nearly straight ahead, a small movement would flip the sign, so the old side
        // is kept.
        if (std::fabs(dot) > 0.5f) avoid_side = dot >= 0 ? 1.f : -1.f;
    }

    const Destructible* d = destruct.get();
    const float hit_range = d && d->hit_range > 0 ? d->hit_range : 1.f;
    float goal = 0;
    float closeness = 1;
    if (is_fronted) {
        goal = avoid_side * 90;
        // The rays reach twice the hit range: a far hit would give a negative rate that drives
        // the angle away from its goal without end.
        closeness = std::clamp(1 - front_dist / hit_range, 0.f, 1.f);
    } else {
        closeness = std::fabs(avoid_side * 90) / 90;
    }
    // Degrees for this frame. With a hit range of 1 and a hit at 0.4, closeness is 0.6 and the
    // rate 140 degrees per second; nearer obstacles turn the character faster, up to 200.
    const float step = (50 + 150 * closeness) * platform::Time::deltaTime();
    // Landing on the goal once it is within one step keeps the angle from swinging back and forth
    // across it.
    if (std::fabs(goal - avoid_angle) <= step) {
        avoid_angle = goal;
    } else {
        avoid_angle += step * (goal - avoid_angle >= 0 ? 1.f : -1.f);
    }
}

// Turns the offset to the target about the vertical, so distance and height stay the same: a
// target 10 ahead with an angle of 90 becomes a point 10 to the right. At angle 0 the target
// itself comes back.
Vector3 Character::FindAvoidMoveTarget(const Vector3& to) const {
    const Vector3 pos = transform().position();
    return pos + RotateAboutUp(to - pos, avoid_angle);
}

void Character::UpdateMoveTarget() {
    if (IsDead()) return;
    const Vector3 pos = transform().position();
    // Starts from the real target in each step. A path corner or the avoidance point may replace
    // it below; past the last corner it stands.
    move_target_avoid = move_target;
    if (use_navmesh) {
        if (follow_path && !direct_move && is_moving && path_index < static_cast<int>(nav_paths.size())) {
            move_target_avoid = nav_paths[static_cast<size_t>(path_index)];
            // Height is left out, so a corner above or below the character's origin can still be
            // reached. The new index counts from the next step on; this step still heads for the
            // old corner.
            if (Flat(move_target_avoid - pos).magnitude() < 2 * moving_threshold) ++path_index;
        }
        if (is_moving && !direct_move) {
            const Vector3 a = (path_destination - pos).normalized();
            const Vector3 b = (move_target - pos).normalized();
            if (path_wanted) {
                CalculateNavmesh();
            } else if (Vector3::Dot(a, b) < 0.7f) {
                RequestPath();   // the target drifted from the path's destination
            }
        }
    }
    // A walker without a path (none asked, or the request failed) steers round obstacles itself.
    const bool walks_straight = !use_navmesh || !follow_path;
    if (is_moving && !direct_move && avoid_obstacles && walks_straight && !HasReachedMoveTarget(1))
        move_target_avoid = FindAvoidMoveTarget(move_target);
}

Vector3 Character::FindMoveDirection() const {
    Vector3 move;
    const bool falls = fall_speed >= 0.01f;
    if (!IsDead()) {
        const Vector3 pos = transform().position();
        if (is_moving) {
            const Vector3 dir = (move_target_avoid - pos).normalized();
            // Slows down over the last unit before the final target: at distance 0.25 and speed 4
            // the result is 1. Measuring to move_target keeps the character at full speed around
            // path corners.
            const float slow = std::min(1.f, Vector3::Distance(pos, move_target));
            move = dir * slow * move_speed;
        }
        const float slope = Vector3::Angle(ground_normal, Vector3::up);
        // A negative dot means the character faces into the slope. The walk is cleared before the
        // fall is added, so it still drops instead of climbing.
        if (falls && Vector3::Dot(transform().forward(), ground_normal) < -0.1f && slope > slope_angle_max) move = Vector3::zero;
    }
    // Outside the test for death, so a dead character in the air still comes down.
    if (falls && !is_grounded) move.y -= fall_speed;
    if (is_grounded) {
        if (move.y < 0) move.y = 0;
        if (falls) {
            // Projection onto the slope shortens the vector. Its length is taken first and put
            // back after, so walking speed is the same uphill, downhill and on the flat.
            const float m = move.magnitude();
            move = Vector3::ProjectOnPlane(move.normalized(), ground_normal).normalized() * m;
        }
    }
    return move;
}

// ---- navigation paths

void Character::CalculateNavmesh() {
    if (!use_navmesh || RequestPath()) return;
    // Too soon after the last request: the order keeps wanting its own path and asks as soon as
    // the timer allows; meanwhile it walks straight rather than along the old corners.
    path_wanted = true;
    follow_path = false;
}

bool Character::RequestPath() {
    if (!use_navmesh || calculating_path || navmesh_timer <= kPathDelay) return false;
    path_wanted = false;
    path_index = 0;
    // Set before the call, so that FinishCalculateNavmesh can clear it even if the answer comes
    // before CalculatePath returns. Set afterwards, it could stay true and block later requests.
    calculating_path = true;
    path_destination = move_target;
    navmesh_timer = 0;
    platform::Ref<Character> self(this);
    NavMeshTool::CalculatePath(transform().position(), move_target, 1, [self](const NavMeshToolPath& path) {
        if (self) self->FinishCalculateNavmesh(path);
    });
    return true;
}

void Character::FinishCalculateNavmesh(const NavMeshToolPath& path) {
    calculating_path = false;
    // A failed path turns following off, and UpdateMoveTarget then falls back to walking straight
    // with avoidance.
    follow_path = path.success;
    nav_paths = path.path;
    navmesh_timer = 0;
    path_index = 0;
}

// ---- the physics step

void Character::PhysicsStep(float step) {
    // Must come first: FindMoveDirection reads the steering point chosen here.
    UpdateMoveTarget();
    const Vector3 move = FindMoveDirection();

    // Closes a share of the gap to the wanted velocity: a step of 0.02 takes 20 percent. The clamp
    // makes steps of 0.1 or longer land exactly on it instead of overshooting.
    moving = moving + (move - moving) * std::clamp(10 * step, 0.f, 1.f);
    platform::Rigidbody* body = rigid.get();
    if (body) body->SetVelocity(moving);

    // Without enough horizontal movement the last facing stays, so a character that stops does not
    // turn. The flat vector keeps it upright on slopes.
    if (is_moving && Flat(moving).magnitude() > moving_threshold && !IsDead()) facing = Flat(moving).normalized();

    const Quaternion current = body ? body->rotation() : transform().rotation();
    const Quaternion look = Quaternion::LookRotation(facing, Vector3::up);
    const Quaternion turned = Quaternion::RotateTowards(current, look, rotate_speed * step);
    if (body) {
        body->MoveRotation(turned);
    } else {
        transform().SetRotation(turned);
    }

    // Follows the measured distance by at most 5 units per second, 0.1 in a step of 0.02, which
    // smooths jumps at steps and edges. In the air the last average is kept.
    if (is_grounded) grounded_dist_average = std::clamp(grounded_dist, grounded_dist_average - 5 * step, grounded_dist_average + 5 * step);

    const Vector3 pos = transform().position();
    move_average = Vector3::MoveTowards(move_average, pos - prev_pos, 2 * step);
    prev_pos = pos;
    // The average is a displacement per step, not a speed. The wait on move_timer gives a
    // character that has just set off time to gather pace.
    is_stuck = is_moving && move_average.magnitude() < 0.02f && move_timer > 0.5f;
}

}  // namespace Tillora
