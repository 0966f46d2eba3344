/*
 * Moves the player's rigid body in FixedUpdate: a wanted velocity comes from a clicked target or
 * the keys, a ground check adds falling, and the result is blended into `move`, which then steers
 * the facing and the body's turn. Floor clicks set the target through MoveTo; Update ends the walk
 * on arrival, and FixedUpdate ends it on a stall or key input. A timed action holds `is_action`,
 * which zeroes the wanted velocity and keeps movement from changing the facing.
 */
#include "talemoot/demo/character/PlayerCharacterDemo.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Physics.h"
#include "talemoot/demo/camera/TheCameraDemo.h"
#include "talemoot/demo/controls/PlayerControlsDemo.h"
#include "talemoot/demo/controls/PlayerControlsMouseDemo.h"

namespace Talemoot::Demo {

using platform::Quaternion;
using platform::Vector3;

namespace {
constexpr float kArrivedDistance = 0.35f;

float FlatLength(const Vector3& v) { return std::sqrt(v.x * v.x + v.z * v.z); }
}  // namespace

platform::Ref<PlayerCharacterDemo> PlayerCharacterDemo::_instance;

PlayerCharacterDemo* PlayerCharacterDemo::Get() { return _instance.get(); }

void PlayerCharacterDemo::Declare(platform::Declaration<PlayerCharacterDemo>& d) {
    d.Field("move_speed", &PlayerCharacterDemo::move_speed)
        .Field("move_accel", &PlayerCharacterDemo::move_accel)
        .Field("rotate_speed", &PlayerCharacterDemo::rotate_speed)
        .Field("fall_speed", &PlayerCharacterDemo::fall_speed)
        .Field("ground_detect_dist", &PlayerCharacterDemo::ground_detect_dist)
        .Field("ground_layer", &PlayerCharacterDemo::ground_layer)
        .Operation("StopMove", &PlayerCharacterDemo::StopMove);
}

void PlayerCharacterDemo::Awake() {
    _instance = this;
    rigid = GetComponent<platform::Rigidbody>();
    collide = GetComponentInChildren<platform::CapsuleCollider>();
    facing = transform().forward();
}

void PlayerCharacterDemo::Start() {
    PlayerControlsMouseDemo* mouse = PlayerControlsMouseDemo::Get();
    if (!mouse) return;
    platform::Ref<PlayerCharacterDemo> self(this);
    subscriptions_.Add(*mouse, &PlayerControlsMouseDemo::onClickFloor, [self](Vector3 pos) {
        if (PlayerCharacterDemo* live = self.get()) live->OnClickFloor(pos);
    });
    subscriptions_.Add(*mouse, &PlayerControlsMouseDemo::onClick, [self](Vector3 pos) {
        if (PlayerCharacterDemo* live = self.get()) live->OnClick(pos);
    });
    subscriptions_.Add(*mouse, &PlayerControlsMouseDemo::onRightClick, [self](Vector3 pos) {
        if (PlayerCharacterDemo* live = self.get()) live->OnRightClick(pos);
    });
}

void PlayerCharacterDemo::OnDestroy() { subscriptions_.Clear(); }

void PlayerCharacterDemo::Update() {
    // The distance includes height, so a target well above or below the object's origin does not
    // count as reached.
    if (auto_move && !is_action &&
        Vector3::Distance(transform().position(), auto_move_target) < kArrivedDistance)
        auto_move = false;
}

Vector3 PlayerCharacterDemo::WantedVelocity() const {
    // MoveTo zeroes the timer, so until 0.02 s have passed the keys below still decide the
    // velocity.
    if (auto_move && auto_move_timer > 0.02f) {
        const Vector3 to_next = auto_move_target_next - transform().position();
        Vector3 d = to_next.magnitude() < 0.00001f ? Vector3::zero : to_next.normalized();
        // Slows the last stretch. On level ground a target 1 unit or more away gives length 1 and
        // the full move_speed of 4; at 0.38 units the length is 0.38 and the speed 3.8.
        d = d * std::min(Vector3::Distance(transform().position(), auto_move_target), 1.0f);
        const Vector3 flat(d.x, 0, d.z);
        const float length = flat.magnitude();
        if (length <= 0.00001f) return Vector3::zero;
        const float speed = std::min(move_speed, 10 * length);
        return flat / length * speed;
    }
    const PlayerControlsDemo* controls = PlayerControlsDemo::Get();
    const TheCameraDemo* camera = TheCameraDemo::Get();
    if (!controls) return Vector3::zero;
    // Only the camera's yaw turns the key direction, so looking down does not push the player into
    // the floor.
    const Quaternion heading = camera ? camera->GetRotation() : Quaternion::identity;
    return heading * controls->GetMove() * move_speed;
}

void PlayerCharacterDemo::FixedUpdate() {
    const float dt = platform::Time::deltaTime();
    auto_move_timer += dt;

    // An action stops walking but not falling, because the fall speed is subtracted afterwards.
    Vector3 wanted = is_action ? Vector3::zero : WantedVelocity();
    DetectGrounded();
    if (!is_grounded) wanted.y -= fall_speed;

    // With acceleration 8 and a step of 0.02 s, 16% of the gap closes per step; the cap prevents
    // overshoot on steps longer than 0.125 s.
    move = move + (wanted - move) * std::min(move_accel * dt, 1.0f);
    if (rigid) rigid->SetVelocity(move);

    // Below a quarter of full speed the last facing stays, so a player coming to rest does not
    // swing round on leftover drift.
    if (!is_action && FlatLength(move) > move_speed * 0.25f) facing = Vector3(move.x, 0, move.z).normalized();

    if (rigid && facing.magnitude() > 0.00001f) {
        const Quaternion current = rigid->rotation();
        // LookRotation needs a direction with length, which the test above ensures. At 180 degrees
        // per second a step of 0.02 s turns at most 3.6 degrees.
        const Quaternion target = Quaternion::LookRotation(facing, Vector3::up);
        // Equal rotations give the target itself.
        rigid->MoveRotation(Quaternion::RotateTowards(current, target, rotate_speed * dt));
    }

    DetectFronted();

    const Vector3 position = transform().position();
    // The average moves by at most dt per step, so a single blocked step does not look like a
    // stall.
    move_average = Vector3::MoveTowards(move_average, position - prev_pos, dt);
    prev_pos = position;

    // The one-second grace lets a new walk gather speed first. With steps of 0.02 s the limit of
    // 0.02 units per step equals 1 unit per second.
    if (move_average.magnitude() < 0.02f && auto_move_timer > 1) auto_move = false;   // stuck
    const PlayerControlsDemo* controls = PlayerControlsDemo::Get();
    if (controls && controls->GetMove().magnitude() > 0.1f) auto_move = false;        // keys take over
}

Vector3 PlayerCharacterDemo::ColliderCentre() const {
    if (!collide) return transform().position();
    const platform::Transform& t = collide->transform();
    const Vector3 scale = t.lossyScale();
    const Vector3 c = collide->center;
    // The centre is scaled but not rotated, so an offset centre does not follow the object's turn.
    return t.position() + Vector3(c.x * scale.x, c.y * scale.y, c.z * scale.z);
}

void PlayerCharacterDemo::DetectGrounded() {
    const Vector3 scale = collide ? collide->transform().lossyScale() : Vector3::one;
    const float radius = collide ? collide->radius : 0.5f;
    const float height = collide ? collide->height : 2.0f;
    const Vector3 centre = ColliderCentre();
    const float r = (scale.x + scale.y) * radius * 0.5f;
    // Rays start at the capsule's centre: at scale 1 and height 2 the reach is 0.1 + 1 = 1.1, just
    // past the feet.
    const float reach = ground_detect_dist + scale.y * height * 0.5f;
    is_grounded = false;
    // One hit among the centre and four rim rays is enough, so a player standing partly over an
    // edge stays grounded.
    for (const Vector3& offset : {Vector3::zero, Vector3::left * r, Vector3::right * r, Vector3::forward * r,
                                  Vector3::back * r}) {
        if (platform::Physics::Raycast(centre + offset, Vector3::down, reach, ground_layer)) {
            is_grounded = true;
            return;
        }
    }
}

void PlayerCharacterDemo::DetectFronted() {
    const Vector3 scale = collide ? collide->transform().lossyScale() : Vector3::one;
    const float radius = collide ? collide->radius : 0.5f;
    const float height = collide ? collide->height : 2.0f;
    const Vector3 centre = ColliderCentre();
    // The upper and lower rays start 0.02 inside the capsule's ends, so the lower one does not run
    // along the floor. At height 2 they lie 0.98 from the centre.
    const float h = scale.y * height * 0.5f - 0.02f;
    const float reach = 0.5f + (scale.x + scale.y) * radius * 0.5f;
    is_fronted = false;
    for (const Vector3& origin : {centre, centre + Vector3::up * h, centre + Vector3::down * h}) {
        if (platform::Physics::Raycast(origin, facing, reach)) {
            is_fronted = true;
            return;
        }
    }
}

void PlayerCharacterDemo::MoveTo(const Vector3& pos) {
    auto_move_target = pos;
    auto_move_target_next = pos;
    // Restarts both the short wait before walking and the grace period of the stall test.
    auto_move_timer = 0;
    auto_move = true;
}

void PlayerCharacterDemo::StopMove() {
    auto_move = false;
    auto_move_target = transform().position();
    // Without this the next physics step would blend from the old velocity and the player would
    // slide on.
    move = Vector3::zero;
    if (rigid) rigid->SetVelocity(Vector3::zero);
}

void PlayerCharacterDemo::FaceTorward(const Vector3& pos) {
    const Vector3 dir = pos - transform().position();
    const Vector3 flat(dir.x, 0, dir.z);
    // A point almost straight above or below gives no usable direction, so the old facing is kept.
    if (flat.magnitude() > 0.01f) facing = flat.normalized();
}

void PlayerCharacterDemo::TriggerAnim(const std::string& anim, float duration) { onTriggerAnim.Invoke(anim, duration); }

void PlayerCharacterDemo::TriggerAction(const std::string& anim, const Vector3& face_at, float duration,
                                        std::function<void()> callback) {
    // Tested first, so a refused request changes neither facing nor animation, and its callback is
    // dropped.
    if (is_action) return;
    FaceTorward(face_at);
    onTriggerAnim.Invoke(anim, duration);
    StartRoutine(RunAction(duration, std::move(callback)));
}

bool PlayerCharacterDemo::IsMoving() const { return FlatLength(move) > move_speed * 0.25f; }

platform::Routine PlayerCharacterDemo::RunAction(float duration, std::function<void()> callback) {
    is_action = true;
    co_await platform::WaitForSeconds(duration);
    // Cleared before the callback runs, so the callback can itself start the next action.
    is_action = false;
    if (callback) callback();
}

}  // namespace Talemoot::Demo
