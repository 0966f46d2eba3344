#pragma once
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Tracked.h"

namespace platform {

class SceneObject;
class Transform;
class World;

// Base of every component. The engine calls the protected hooks at fixed moments of the
// frame (see World); all of them default to nothing.
class Component : public Tracked {
public:
    Component() = default;
    ~Component() override;

    SceneObject& gameObject() const { return *object_; }
    Transform& transform() const;
    World& world() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Starts a routine owned by this component; it has run to its first wait on return.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Per-frame hooks of lower values run first; input controllers use negative values, UI positive.
    virtual int ExecutionOrder() const { return 0; }

    // Engine hooks (public so the engine's services can deliver them; game code calls none of them).
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDestroy() {}

    // The per-frame hooks a class overrides, as bits: the frame loop calls no other. Found from
    // the class itself once, when AddComponent<T> makes it; a component handed over already
    // made gets every hook called.
    enum FrameHook : unsigned { kFixedUpdateHook = 1, kUpdateHook = 2, kLateUpdateHook = 4, kEveryFrameHook = 7 };
    template <class T> static constexpr unsigned FrameHooksOf();
    unsigned frameHooks() const { return frameHooks_; }

    bool awoken() const { return awoken_; }
    bool started() const { return started_; }
    bool destroyed() const { return destroyed_; }
    unsigned long long creationIndex() const { return creationIndex_; }
    // A small number naming the component's own class, the same for every component of it;
    // numbered as classes are first asked. Main thread only.
    int classIndex() const { return classIndex_ >= 0 ? classIndex_ : NumberClass(); }

private:
    friend class SceneObject;
    friend class World;
    int NumberClass() const;

    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    bool startQueued_ = false;
    int order_ = 0;
    unsigned frameHooks_ = kEveryFrameHook;
    unsigned long long creationIndex_ = 0;
    mutable int classIndex_ = -1;
};

// Components whose behaviour is game code. Kept as its own name for readability of game classes.
class Behaviour : public Component {};

}  // namespace platform

#include "platform/core/SceneObject.h"

namespace platform {

namespace detail {
// True when T takes the hook from Component unchanged: &T::Hook then still names Component's
// member. A class that redeclares the hook, even as protected (then &T::Hook is out of reach
// here), counts as overriding it.
template <class T> constexpr bool kInheritsFixedUpdate =
    requires { requires std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>; };
template <class T> constexpr bool kInheritsUpdate =
    requires { requires std::is_same_v<decltype(&T::Update), void (Component::*)()>; };
template <class T> constexpr bool kInheritsLateUpdate =
    requires { requires std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>; };
}  // namespace detail

template <class T> constexpr unsigned Component::FrameHooksOf() {
    return (detail::kInheritsFixedUpdate<T> ? 0u : kFixedUpdateHook) | (detail::kInheritsUpdate<T> ? 0u : kUpdateHook) |
           (detail::kInheritsLateUpdate<T> ? 0u : kLateUpdateHook);
}

template <class T> T* Component::GetComponent() const { return object_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return object_->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent(bool includeInactive) const {
    return object_->GetComponentInParent<T>(includeInactive);
}
template <class T> std::vector<T*> Component::GetComponents() const {
    return object_->GetComponents<T>();
}
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return object_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace platform
