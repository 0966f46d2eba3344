#pragma once
#include <optional>

#include "platform/core/Component.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/RigidbodyConstraints.h"

namespace platform {

namespace detail {
struct BodyRecord;
class PhysicsScene;
}  // namespace detail

// A body moved by the physics step. Dynamic bodies are moved by gravity, forces and contacts
// and write their pose back to their transform after every step; setting the transform
// teleports them. Kinematic bodies follow their transform (and so their parent) and push dynamic
// bodies out of the way. The colliders of the object and of its children (up to the next body)
// are the body's shape; field edits take effect at the next physics step.
class Rigidbody : public Component {
public:
    float mass = 1.0f;  // kilograms
    float drag = 0.0f;  // velocity is divided by (1 + drag x step) each step
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    float maxAngularVelocity = 7.0f;  // radians per second

    // The fields a scene file sets, by name and member; the content loader reads them.
    template <class D>
    static void Declare(D& d) {
        d.Field("mass", &Rigidbody::mass)
            .Field("useGravity", &Rigidbody::useGravity)
            .Field("isKinematic", &Rigidbody::isKinematic)
            .Field("angularDrag", &Rigidbody::angularDrag)
            .Field("constraints", &Rigidbody::constraints);
    }

    ~Rigidbody() override;

    Vector3 velocity() const { return velocity_; }
    void SetVelocity(const Vector3& v) { velocity_ = v; }
    Vector3 angularVelocity() const { return angularVelocity_; }  // radians per second, world axes
    void SetAngularVelocity(const Vector3& w) { angularVelocity_ = w; }
    Vector3 position() const;
    Quaternion rotation() const;
    // Velocity of a world point moving with the body.
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
    // Moves the body in the next physics step: a kinematic body travels there (and pushes what is
    // in the way), a dynamic one is placed there. The transform shows the new pose after that step.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class detail::PhysicsScene;

    void Accumulate(const Vector3& v, ForceMode mode, Vector3& massScaled, Vector3& direct) const;

    Vector3 velocity_;
    Vector3 angularVelocity_;
    // Velocity changes waiting for the next step: the part still to be divided by mass (or by
    // the inertia tensor) and the part taken as it is.
    Vector3 pendingLinearScaled_;
    Vector3 pendingLinear_;
    Vector3 pendingAngularScaled_;
    Vector3 pendingAngular_;
    std::optional<Vector3> movePosition_;
    std::optional<Quaternion> moveRotation_;
    detail::BodyRecord* record_ = nullptr;
};

}  // namespace platform
