#pragma once
// Bookkeeping of the physics world: one record per collider and per rigid body in it, each with
// its Bullet objects. Private to the physics module.
#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/math/Vector3.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/WorldShape.h"

namespace platform {
class CharacterMotor;
class Collider;
class Component;
class ICollisionHandler;
class ITriggerHandler;
class Rigidbody;
class SceneObject;
}  // namespace platform

namespace platform::detail {

// Stored in btCollisionObject::getUserIndex() to tell the two kinds of Bullet objects apart.
enum ObjectKind : int { kColliderObject = 1, kBodyObject = 2 };

struct BodyRecord;

// A component that takes contact callbacks for a collider: on the collider's object, or on the
// object of the body or motor the collider moves with.
struct ContactTarget {
    Component* component = nullptr;
    SceneObject* object = nullptr;
    ITriggerHandler* trigger = nullptr;      // null unless it is one
    ICollisionHandler* collision = nullptr;  // null unless it is one
    const std::uint8_t* unhandled = nullptr;  // its class's empty hooks (ContactHooks)
};

// The Bullet geometry of one collider, in world size (scale baked in).
struct ShapeData {
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleIndexVertexArray> triangles;
    std::vector<btScalar> vertices;  // copies, so an edited mesh never leaves Bullet dangling
    std::vector<int> indices;
};

struct ColliderRecord {
    Collider* collider = nullptr;
    CharacterMotor* motor = nullptr;  // the collider itself, when it is a motor
    size_t index = 0;                 // in PhysicsScene::colliders_

    ColliderShape shape;              // as last built
    WorldShape world;                 // as last placed
    std::shared_ptr<ShapeData> data;  // shared with a body's compound while it is a child there
    std::unique_ptr<btCollisionObject> object;
    bool inBullet = false;
    bool awake = false;

    // What it moves with: a body, or a motor (possibly itself). Neither: static.
    BodyRecord* body = nullptr;
    ColliderRecord* motorOwner = nullptr;
    int layer = 0;
    bool trigger = false;
    unsigned long long stamp = 0;
    bool dirty = true;    // re-read fields, owner and pose at the next sync
    bool stale = false;   // its Bullet flags no longer match its owner: add it again
    bool queued = false;  // in the dirty list
    int childIndex = -1;  // in the body's compound
    btTransform childTransform = btTransform::getIdentity();
    bool builtConvex = false;  // a mesh built as its hull
    unsigned layerEpoch = 0;   // layer matrix version its Bullet pairs were filtered with

    // Who takes its contact callbacks, rebuilt when components or the owner change.
    std::vector<ContactTarget> targets;
    bool targetsStale = true;
    bool targetsQueued = false;
    bool hearsTriggerStay = false;    // some target handles OnTriggerStay
    bool hearsCollisionStay = false;  // some target handles OnCollisionStay

    bool owned() const { return body || motorOwner; }
    bool solid() const { return !trigger; }
};

struct BodyRecord {
    Rigidbody* rb = nullptr;
    size_t index = 0;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btSphereShape> placeholder;  // keeps a body without solid colliders well formed
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderRecord*> owned;                   // colliders that move with it
    std::vector<std::shared_ptr<ShapeData>> childShapes;  // held while the compound uses them
    std::vector<ColliderRecord*> children;                // compound child order
    bool inBullet = false;
    bool awake = false;
    bool compoundDirty = true;
    bool hasSolids = false;
    bool smoothMove = false;  // the next pose push is a MovePosition of a kinematic body
    bool pending = true;      // forces or a move may wait in the component for the next step
    unsigned long long stamp = 0;
    int layer = 0;
    unsigned layerEpoch = 0;

    // Fields as last applied to Bullet.
    float mass = -1;
    float drag = -1;
    float angularDrag = -1;
    bool useGravity = false;
    bool kinematic = false;
    int constraints = -1;
    bool configured = false;
};

}  // namespace platform::detail
