// Character motors: a capsule swept through the world, sliding along what it meets.
#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/physics/CharacterMotor.h"
#include "platform/physics/detail/BulletMath.h"
#include "platform/physics/detail/PhysicsScene.h"

namespace platform::detail {

namespace {

// Caps the sweeps in one SlideMotor call, so a capsule wedged in a corner ends its move there and
// any motion still left is dropped.
constexpr int kSlideIterations = 4;

// Keeps the nearest hit that opposes the motion. Bullet cuts the rest of the sweep down to the
// fraction that addSingleResult returns, so returning m_closestHitFraction unchanged means the
// contact is ignored.
class MotorSweep : public btCollisionWorld::ConvexResultCallback {
public:
    // The motion is normalized so that the dot product in addSingleResult is a cosine, whatever
    // the length of the step. It must not be zero, which SweepMotor checks first.
    MotorSweep(const PhysicsScene& scene, const PhysicsScene::QueryFilter& filter, const btVector3& motion)
        : scene_(scene), filter_(filter), motion_(motion.normalized()) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return scene_.Accept(static_cast<const btCollisionObject*>(proxy->m_clientObject), filter_) != nullptr;
    }

    // With motion (1, 0, 0), a floor normal (0, 1, 0) gives a dot of 0 and is ignored, while a
    // wall normal (-1, 0, 0) gives -1 and stops the sweep.
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // A surface the motion does not press into (the floor under a walk, a wall being left)
        // does not stop it.
        if (n.dot(motion_) >= -1e-4f || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        normal = FromBt(n).normalized();
        hit = true;
        return m_closestHitFraction;
    }

    bool hit = false;
    Vector3 normal;

private:
    const PhysicsScene& scene_;
    PhysicsScene::QueryFilter filter_;
    btVector3 motion_;
};

// Finds the single deepest overlap of the probe and the push that undoes it. A deepest of 0 after
// the test means nothing overlaps by more than 1e-4.
class MotorOverlap : public btCollisionWorld::ContactResultCallback {
public:
    MotorOverlap(const PhysicsScene& scene, const PhysicsScene::QueryFilter& filter, const btCollisionObject* probe)
        : scene_(scene), filter_(filter), probe_(probe) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return scene_.Accept(static_cast<const btCollisionObject*>(proxy->m_clientObject), filter_) != nullptr;
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        // Bullet reports penetration as a negative distance.
        float depth = -cp.getDistance();
        if (depth <= 1e-4f) return 0;
        // The normal points from the second object toward the first.
        btVector3 n = w0->getCollisionObject() == probe_ ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        // The deepest contact replaces the others rather than adding to them; several contacts
        // with one flat floor would otherwise push the capsule out several times over.
        if (depth > deepest) {
            deepest = depth;
            push = FromBt(n) * depth;
        }
        return 0;
    }

    float deepest = 0;
    Vector3 push;

private:
    const PhysicsScene& scene_;
    PhysicsScene::QueryFilter filter_;
    const btCollisionObject* probe_;
};

}  // namespace

// Sweeps the upright capsule between two centers. On false, fraction and normal are left
// unwritten, so callers may read them only after true.
bool PhysicsScene::SweepMotor(const ColliderRecord& motor, const btConvexShape& capsule, const Vector3& from,
                              const Vector3& to, float& fraction, Vector3& normal) {
    Vector3 motion = to - from;
    // The limit is on the squared length, so it means 1e-6 units; a shorter motion has no usable
    // direction to normalize.
    if (motion.sqrMagnitude() < 1e-12f) return false;
    QueryFilter filter;
    filter.layerMask = static_cast<int>(layerMasks_[static_cast<size_t>(motor.layer & 31)]);
    filter.hitTriggers = false;
    // Makes Accept pass over the motor's own colliders and over non-kinematic bodies, so static
    // and kinematic colliders are what blocks a motor.
    filter.ignoreMotor = &motor;
    MotorSweep sweep(*this, filter, ToBt(motion));
    bullet_->convexSweepTest(&capsule, btTransform(btQuaternion::getIdentity(), ToBt(from)),
                             btTransform(btQuaternion::getIdentity(), ToBt(to)), sweep, 0.0f);
    if (!sweep.hit) return false;
    fraction = sweep.m_closestHitFraction;
    normal = sweep.normal;
    return true;
}

// Moves the center until a sweep is clear, projecting what is left of the motion onto the surface
// after a hit. Moving (1, 0, 0) with skin 0.01 into a wall at fraction 0.5 with normal (-0.707, 0,
// 0.707) travels 0.49, then goes on with about (0.255, 0, 0.255). It only ever sets grounded to
// true, so the caller must initialize it.
Vector3 PhysicsScene::SlideMotor(ColliderRecord& motor, const btConvexShape& capsule, Vector3 center, Vector3 motion,
                                 bool& grounded, float cosSlope, float skin) {
    Vector3 remaining = motion;
    for (int i = 0; i < kSlideIterations; ++i) {
        float length = remaining.magnitude();
        if (length < 1e-6f) break;
        float fraction;
        Vector3 n;
        if (!SweepMotor(motor, capsule, center, center + remaining, fraction, n)) {
            center += remaining;
            break;
        }
        Vector3 dir = remaining / length;
        // Stops short of the surface by the skin, measured along the motion; the clamp prevents a
        // backward step when the surface is already nearer than that.
        float travel = std::max(0.0f, fraction * length - skin);
        center += dir * travel;
        // n.y is the cosine of the surface's tilt: a slope limit of 45 degrees gives 0.707, and
        // flatter ground has a larger n.y. Such ground keeps its tilted normal, so the motion
        // follows the slope.
        if (n.y >= cosSlope) {
            grounded = true;
        } else {
            // A wall: slide along it without being lifted up its face.
            n.y = 0;
            n = n.normalized();
            // A flat ceiling's normal has no horizontal part, which leaves no wall direction to
            // slide along.
            if (n == Vector3::zero) break;
        }
        Vector3 rest = dir * (length - travel);
        remaining = rest - n * Vector3::Dot(rest, n);
        // Stops once the deflected motion no longer advances along the requested one, which would
        // make the capsule jitter between the walls of a corner.
        if (Vector3::Dot(remaining, motion) <= 0) break;
    }
    return center;
}

// Pushes the capsule out of its deepest overlap, then tests again, because one push can leave or
// cause another overlap. It gives up after three passes.
Vector3 PhysicsScene::Depenetrate(const ColliderRecord& motor, const btConvexShape& capsule, Vector3 center) {
    QueryFilter filter;
    filter.layerMask = static_cast<int>(layerMasks_[static_cast<size_t>(motor.layer & 31)]);
    filter.hitTriggers = false;
    filter.ignoreMotor = &motor;
    for (int i = 0; i < 3; ++i) {
        // The probe is never added to the world and only borrows the capsule; setCollisionShape
        // takes a non-const pointer, hence the cast.
        btCollisionObject probe;
        probe.setCollisionShape(const_cast<btConvexShape*>(&capsule));
        probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
        MotorOverlap overlap(*this, filter, &probe);
        bullet_->contactTest(&probe, overlap);
        if (overlap.deepest <= 0) break;
        center += overlap.push;
    }
    return center;
}

// Applies one explicit displacement with sliding only: no depenetration or gravity, and grounded_,
// velocity_ and fallSpeed_ stay as MoveMotors left them.
void PhysicsScene::MoveMotor(CharacterMotor& m, const Vector3& displacement) {
    Sync(false);
    ColliderRecord* r = m.record_;
    if (!r) return;
    Transform& t = m.transform();
    WorldShape w = WorldShape::Of(m.shape(), t);
    // The capsule's center can differ from the transform's position, so the difference is kept to
    // convert the result back.
    Vector3 offset = w.center - t.position();
    // Bullet's capsule height is the distance between the cap centers, without the caps, hence
    // twice the half segment.
    btCapsuleShape capsule(std::max(w.radius, 1e-3f), w.halfSegment * 2.0f);
    float skin = std::max(m.skinWidth, 0.0f);
    bool grounded = false;
    Vector3 center =
        SlideMotor(*r, capsule, w.center, displacement, grounded, std::cos(m.slopeLimit * Mathf::Deg2Rad), skin);
    t.SetPosition(center - offset);
}

// Steps the motors in turn: out of overlaps, along the heading, then down. The sweeps work on a
// local center, and the transform is written once at the end.
void PhysicsScene::MoveMotors(float dt) {
    if (motors_.empty()) return;
    // In the order of the records, as a walk over every collider would take them.
    std::vector<ColliderRecord*> motors = motors_;
    std::sort(motors.begin(), motors.end(), [](const auto* x, const auto* y) { return x->index < y->index; });
    for (ColliderRecord* record : motors) {
        ColliderRecord& r = *record;
        if (!r.motor || !r.inBullet) continue;
        CharacterMotor& m = *r.motor;
        Transform& t = m.transform();
        Vector3 start = t.position();
        WorldShape w = WorldShape::Of(m.shape(), t);
        Vector3 offset = w.center - start;
        btCapsuleShape capsule(std::max(w.radius, 1e-3f), w.halfSegment * 2.0f);
        float skin = std::max(m.skinWidth, 0.0f);
        float cosSlope = std::cos(m.slopeLimit * Mathf::Deg2Rad);

        Vector3 center = Depenetrate(r, capsule, w.center);
        // A direction longer than 1 cannot exceed the speed, while a shorter one walks slower:
        // (0.5, 0, 0) at speed 4 and dt 0.02 moves 0.04.
        Vector3 heading = Vector3::ClampMagnitude(m.direction, 1.0f);
        bool grounded = false;
        center = SlideMotor(r, capsule, center, heading * (m.speed * dt), grounded, cosSlope, skin);

        if (m.useGravity) {
            // Fall, and land on ground found within this step's drop (plus the skin kept above it).
            m.fallSpeed_ = std::max(0.0f, m.fallSpeed_ - gravity_.y * dt);
            float drop = m.fallSpeed_ * dt;
            // A standing motor hovers one skin above the floor, so the probe must reach past that
            // gap. With drop 0.004 and skin 0.01 it is 0.024 long, finds the floor 0.01 below and
            // lowers the center by 0.
            float probe = drop + 2.0f * skin;
            float fraction;
            Vector3 n;
            Vector3 down = Vector3::down * probe;
            if (SweepMotor(r, capsule, center, center + down, fraction, n) && n.y >= cosSlope) {
                center.y -= std::max(0.0f, fraction * probe - skin);
                grounded = true;
                m.fallSpeed_ = 0;
            } else {
                // Falls by the drop alone, without the probe's extra reach. The flag is discarded,
                // so contact here does not ground the motor, and fallSpeed_ carries over to the
                // next step.
                bool onSlope = false;
                center = SlideMotor(r, capsule, center, Vector3::down * drop, onSlope, cosSlope, skin);
            }
        } else {
            m.fallSpeed_ = 0;
        }
        m.grounded_ = grounded;

        Vector3 end = center - offset;
        if (end != start) {
            t.SetPosition(end);
            moved_.push_back(&t);
        }
        // Measured from the positions, so it includes depenetration and falling and is zero for a
        // blocked motor. dt must not be zero.
        m.velocity_ = (end - start) / dt;
        // Dropping the vertical part keeps the motor upright as it turns, and a heading that is
        // nearly vertical or zero leaves the rotation alone.
        Vector3 flat(heading.x, 0, heading.z);
        if (m.faceDirection && m.turnSpeed > 0 && flat.sqrMagnitude() > 1e-8f) {
            Quaternion target = Quaternion::LookRotation(flat.normalized());
            t.SetRotation(Quaternion::RotateTowards(t.rotation(), target, m.turnSpeed * dt));
            // A motor that both moved and turned is queued twice, so moved_ can hold the same
            // transform more than once.
            moved_.push_back(&t);
        }
    }
}

}  // namespace platform::detail
