#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Tracked.h"
#include "platform/core/Transform.h"

namespace platform {

class Component;
class World;

// An object in the scene: name, tag, layer, own active flag, transform and an ordered list
// of components. Owned by its World; created through World::CreateObject or Instantiate.
class SceneObject : public Tracked {
public:
    std::string name;
    std::string tag = "Untagged";

    SceneObject(World& world, std::string name);
    ~SceneObject() override;

    World& world() const { return *world_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    int layer() const { return layer_; }
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }
    bool destroyed() const { return destroyed_; }

    // Adds a component; its creation hook runs inside this call when the object is active.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        SetFrameHooks(ref, T::template FrameHooksOf<T>());
        Attach(std::move(owned));
        return ref;
    }
    Component& AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }

    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;
    template <class T> bool TryGetComponent(T*& out) const { return (out = GetComponent<T>()) != nullptr; }

    // Every live component, in attach order.
    std::vector<Component*> components() const;

private:
    friend class World;
    friend class Transform;
    friend class Component;

    Component& Attach(std::unique_ptr<Component> component);
    static void SetFrameHooks(Component& component, unsigned hooks);
    void OnParentChanged();
    int RootIndex() const;
    void RefreshActive(bool deliver);
    template <class T> void AppendComponentsInChildren(std::vector<T*>& out, bool includeInactive) const;

    World* world_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    bool survivesSceneLoad_ = false;
    bool removed_ = false;
};

}  // namespace platform

#include "platform/core/Component.h"

namespace platform {

namespace detail {
// A component as a T, or null. dynamic_cast answers alike for every component of one class, and a
// failed one compares type names all the way up; so the answer is kept per class (by its class
// index), as the offset from the component to its T (no class of components inherits virtually).
// Main thread only.
template <class T> T* ComponentAs(Component* c) {
    static constexpr std::ptrdiff_t kNotAsked = PTRDIFF_MAX;
    static constexpr std::ptrdiff_t kNotOne = PTRDIFF_MIN;
    static std::vector<std::ptrdiff_t> known;
    const size_t index = static_cast<size_t>(c->classIndex());
    if (index >= known.size()) known.resize(index + 1, kNotAsked);
    const std::ptrdiff_t offset = known[index];
    if (offset == kNotOne) return nullptr;
    if (offset != kNotAsked) return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset);
    T* t = dynamic_cast<T*>(c);
    known[index] = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : kNotOne;
    return t;
}
}  // namespace detail

template <class T> T* SceneObject::GetComponent() const {
    for (auto& c : components_) {
        if (c->destroyed_) continue;
        if (auto* t = detail::ComponentAs<T>(c.get())) return t;
    }
    return nullptr;
}

template <class T> std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_) {
        if (c->destroyed_) continue;
        if (auto* t = detail::ComponentAs<T>(c.get())) out.push_back(t);
    }
    return out;
}

template <class T> T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (destroyed_ || (!includeInactive && !activeInHierarchy_)) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children()) {
        if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T> std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    AppendComponentsInChildren(out, includeInactive);
    return out;
}

template <class T> void SceneObject::AppendComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (destroyed_ || (!includeInactive && !activeInHierarchy_)) return;
    for (auto& c : components_) {
        if (c->destroyed_) continue;
        if (auto* t = detail::ComponentAs<T>(c.get())) out.push_back(t);
    }
    for (Transform* child : transform_.children()) child->gameObject().AppendComponentsInChildren(out, includeInactive);
}

template <class T> T* SceneObject::GetComponentInParent(bool includeInactive) const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
        const SceneObject& o = t->gameObject();
        if (!includeInactive && !o.activeInHierarchy_) continue;
        if (auto* c = o.GetComponent<T>()) return c;
    }
    return nullptr;
}

}  // namespace platform
