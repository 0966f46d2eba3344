#pragma once

namespace platform {

class Component;
class SceneObject;
class World;

// An engine service that takes part in the frame (input, physics, UI, animation, drawing).
// Systems are owned by the World and called in the order they were added; a system created
// while others run (one asking for another) joins the current loop.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual void SampleInput(World&) {}
    virtual void Simulate(World&, float /*step*/) {}
    virtual void DeliverContacts(World&) {}
    virtual void DispatchPointer(World&) {}
    virtual void Animate(World&, float /*deltaTime*/) {}
    virtual void Draw(World&) {}
    // Called when a component joins an object (before its creation hook).
    virtual void ComponentAdded(Component&) {}
    // Called when a component is removed for good (after its destruction hook).
    virtual void ComponentRemoved(Component&) {}
};

}  // namespace platform
