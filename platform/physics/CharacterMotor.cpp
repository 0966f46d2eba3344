/*
 * Describes the motor as a capsule and hands immediate moves to the physics scene, which does the
 * sliding.
 */
#include "platform/physics/CharacterMotor.h"

#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/PhysicsScene.h"

namespace platform {

ColliderShape CharacterMotor::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = center;
    s.radius = radius;
    s.height = height;
    // Fixed to the y axis; the motor's own `direction` is its travel vector, not a capsule axis.
    s.direction = 1;
    return s;
}

void CharacterMotor::Move(const Vector3& displacement) {
    // A motor outside the physics world ignores the move.
    if (!inPhysicsWorld()) return;
    world().GetSystem<PhysicsWorld>().scene().MoveMotor(*this, displacement);
}

}  // namespace platform
