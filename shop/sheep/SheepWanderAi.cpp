/*
 * Walks a sheep between random points on a flat disc around its starting position. Each frame
 * Update either starts GetTransform to choose a target or takes one step towards the current one,
 * and canGetTransform keeps a second routine from starting meanwhile. Other code pauses the walk
 * through active and canMove.
 */
#include "shop/sheep/SheepWanderAi.h"

#include "platform/animation/Animator.h"
#include "platform/content/Declaration.h"
#include "platform/core/Time.h"
#include "platform/math/Quaternion.h"
#include "platform/random/Random.h"

using platform::Vector3;

void SheepWanderAi::Start() {
    centerPos = transform().position();
    active = true;
}

void SheepWanderAi::Update() {
    if (!active) return;
    step = moveSpeed * platform::Time::deltaTime();
    if (!canGetTransform) {
        StartRoutine(GetTransform());
        return;
    }
    const Vector3 position = transform().position();
    if (Vector3::Distance(position, targetPos) > kArrivedWithin && hasTarget && canMove) {
        SetMoving(true);
        transform().SetPosition(Vector3::MoveTowards(position, targetPos, step));
        CalculateRot();
    } else {
        SetMoving(false);
    }
}

platform::Routine SheepWanderAi::GetTransform() {
    const auto c = platform::Random::InsideUnitCircle();
    // The unit circle is scaled by 2.5, so a target is at most 2.5 units from centerPos; the
    // height stays the sheep's own.
    targetPos = Vector3(centerPos.x + c[0] * kRadius, transform().position().y, centerPos.z + c[1] * kRadius);
    canMove = true;
    hasTarget = true;
    canGetTransform = true;
    co_await platform::WaitForSeconds(platform::Random::Range(kMinHoldSeconds, kMaxHoldSeconds));
    // Lowering the flag makes Update choose again, even if the sheep has not arrived yet.
    canGetTransform = false;
    hasTarget = false;
}

void SheepWanderAi::CalculateRot() {
    const Vector3 position = transform().position();
    targetDirection = Vector3(targetPos.x - position.x, 0, targetPos.z - position.z);
    if (targetDirection.sqrMagnitude() < Vector3::kEpsilon * Vector3::kEpsilon) return;  // no heading
    const platform::Quaternion facing = platform::Quaternion::LookRotation(targetDirection, Vector3::up);
    // The turn depends on frame time: with rotSpeed 80, a 0.01 s frame covers 0.8 of the remaining
    // angle.
    transform().SetRotation(
        platform::Quaternion::Slerp(transform().rotation(), facing, platform::Time::deltaTime() * rotSpeed));
}

void SheepWanderAi::SetMoving(bool moving) {
    if (platform::Animator* a = anim.get()) a->SetBool("isMoving", moving);
}

void SheepWanderAi::Declare(platform::Declaration<SheepWanderAi>& d) {
    d.Field("anim", &SheepWanderAi::anim).Field("moveSpeed", &SheepWanderAi::moveSpeed).Field("rotSpeed", &SheepWanderAi::rotSpeed);
}
