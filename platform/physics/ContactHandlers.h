#pragma once

namespace platform {

class Collider;
struct Collision;

namespace detail {
class PhysicsScene;
}

// Contact handler interfaces. A component implements the ones it wants besides deriving from
// Component; after each physics step the physics world hands the step's contacts to those on
// the collider's object and on the object of the body or motor the collider belongs to.
// Each hook defaults to nothing. The defaults are private so that no override calls them: when
// one runs, the class does not handle that hook, and the physics world stops calling it for
// every object of the class.

// Overlaps in which one side is a trigger; `other` is the collider on the far side.
class ITriggerHandler {
public:
    virtual ~ITriggerHandler() = default;

private:
    friend class detail::PhysicsScene;
    virtual void OnTriggerEnter(Collider& other);
    virtual void OnTriggerStay(Collider& other);
    virtual void OnTriggerExit(Collider& other);
};

// Touches between two solid colliders, seen from this side.
class ICollisionHandler {
public:
    virtual ~ICollisionHandler() = default;

private:
    friend class detail::PhysicsScene;
    virtual void OnCollisionEnter(const Collision& collision);
    virtual void OnCollisionStay(const Collision& collision);
    virtual void OnCollisionExit(const Collision& collision);
};

}  // namespace platform
