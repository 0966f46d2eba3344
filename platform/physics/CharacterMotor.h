#pragma once
#include "platform/physics/Collider.h"

namespace platform {

// The walking character of a touch-controlled game: an upright kinematic capsule that each
// physics step moves along `direction` at `speed`, slides along the solid colliders it meets
// (static and kinematic ones; it pushes dynamic bodies) and falls under gravity onto the ground.
// It is a collider of its own and counts as a body for trigger volumes; so do the colliders of
// its children. Switching it off (SetEnabled(false)) stops it and takes it out of the world.
class CharacterMotor : public Collider {
public:
    Vector3 center;  // of the capsule, in the object's space
    float radius = 0.5f;
    float height = 2.0f;  // tips included
    float speed = 5.0f;   // units per second at a direction of length 1
    Vector3 direction;    // world direction of travel; longer than 1 counts as 1
    bool useGravity = true;
    float slopeLimit = 45.0f;   // degrees: steeper surfaces are walls, not ground
    float skinWidth = 0.02f;    // gap kept to what the capsule touches
    bool faceDirection = true;  // turn the object toward the direction of travel
    float turnSpeed = 720.0f;   // degrees per second

    // The fields a scene file sets, by name and member; the content loader reads them.
    template <class D>
    static void Declare(D& d) {
        d.Field("center", &CharacterMotor::center)
            .Field("radius", &CharacterMotor::radius)
            .Field("height", &CharacterMotor::height)
            .Field("speed", &CharacterMotor::speed)
            .Field("useGravity", &CharacterMotor::useGravity)
            .Field("faceDirection", &CharacterMotor::faceDirection)
            .Field("turnSpeed", &CharacterMotor::turnSpeed);
    }

    ColliderShape shape() const override;
    // Moves at once by a displacement, sliding along what is in the way (no gravity).
    void Move(const Vector3& displacement);

    bool isGrounded() const { return grounded_; }
    Vector3 velocity() const { return velocity_; }  // of the last physics step

private:
    friend class detail::PhysicsScene;
    bool grounded_ = false;
    float fallSpeed_ = 0;  // downward speed gathered while airborne
    Vector3 velocity_;
};

}  // namespace platform
