/*
 * Collects forces and requested moves between physics steps and leaves them for PhysicsScene, a
 * friend class, to apply. Enabling adds the body to the scene and disabling removes it; record_ is
 * the body's link to the scene and is null while there is none. Calls that queue work for a linked
 * body also set its record's pending flag.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/PhysicsScene.h"

namespace platform {

Rigidbody::~Rigidbody() = default;

Vector3 Rigidbody::position() const { return transform().position(); }
Quaternion Rigidbody::rotation() const { return transform().rotation(); }

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
    return velocity_ + Vector3::Cross(angularVelocity_, worldPoint - position());
}

void Rigidbody::Accumulate(const Vector3& v, ForceMode mode, Vector3& massScaled, Vector3& direct) const {
    // Force and Acceleration act over one fixed step, while Impulse and VelocityChange count
    // whole. A Force of 10 with a step of 0.02 adds 0.2 to massScaled, which a mass of 2 later
    // turns into a velocity change of 0.1.
    float step = world().clock().fixedDeltaTime;
    switch (mode) {
        case ForceMode::Force: massScaled += v * step; break;
        case ForceMode::Impulse: massScaled += v; break;
        case ForceMode::VelocityChange: direct += v; break;
        case ForceMode::Acceleration: direct += v * step; break;
    }
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    Accumulate(force, mode, pendingLinearScaled_, pendingLinear_);
    if (record_) record_->pending = true;
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
    AddForce(transform().TransformDirection(force), mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    Accumulate(torque, mode, pendingAngularScaled_, pendingAngular_);
    if (record_) record_->pending = true;
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) {
    AddTorque(transform().TransformDirection(torque), mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& point, ForceMode mode) {
    AddForce(force, mode);
    AddTorque(Vector3::Cross(point - position(), force), mode);
}

void Rigidbody::MovePosition(const Vector3& p) {
    // Without a record there is no scene body to carry out the move, so the transform is set at
    // once.
    if (!record_) {
        transform().SetPosition(p);
        return;
    }
    movePosition_ = p;
    record_->pending = true;
}

void Rigidbody::MoveRotation(const Quaternion& q) {
    if (!record_) {
        transform().SetRotation(q);
        return;
    }
    moveRotation_ = q;
    record_->pending = true;
}

void Rigidbody::OnEnable() { world().GetSystem<PhysicsWorld>().scene().AddBody(*this); }

void Rigidbody::OnDisable() {
    if (record_) world().GetSystem<PhysicsWorld>().scene().RemoveBody(*this);
}

}  // namespace platform
