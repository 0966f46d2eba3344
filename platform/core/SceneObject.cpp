/*
 * Keeps an object's active state, root membership and component list in step with its World. A
 * change of its own flag or of its parent leads to RefreshActive, which recomputes the effective
 * flag down the subtree.
 */
#include "platform/core/SceneObject.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace platform {

SceneObject::SceneObject(World& world, std::string objectName)
    : name(std::move(objectName)), world_(&world), transform_(*this) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Warning("Layer out of range on " + name + ": " + std::to_string(layer));
        return;
    }
    layer_ = layer;
}

void SceneObject::SetActive(bool active) {
    if (destroyed_ || activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActive(true);
}

void SceneObject::RefreshActive(bool deliver) {
    const Transform* parent = transform_.parent();
    // Reads the parent's stored flag, so parents must be refreshed before their children, as the
    // recursion below does.
    bool now = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    bool changed = now != activeInHierarchy_;
    // Stored before the notice, so code run by it reads the new state.
    activeInHierarchy_ = now;
    if (changed && deliver) world_->ActivationChanged(*this, now);
    // A copy, so reparenting during a notice does not invalidate the loop.
    auto children = transform_.children();
    for (Transform* child : children) child->gameObject().RefreshActive(deliver);
}

void SceneObject::OnParentChanged() {
    world_->rootOrder_.erase(std::remove(world_->rootOrder_.begin(), world_->rootOrder_.end(), this),
                             world_->rootOrder_.end());
    // The erase above prevents a double entry; a new root goes last.
    if (!transform_.parent()) world_->rootOrder_.push_back(this);
    RefreshActive(true);
}

int SceneObject::RootIndex() const { return world_->RootIndex(*this); }

void SceneObject::SetFrameHooks(Component& component, unsigned hooks) { component.frameHooks_ = hooks; }

Component& SceneObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.object_ = this;
    components_.push_back(std::move(component));
    // By now the component knows its object and GetComponent can find it.
    world_->RegisterComponent(c);
    return c;
}

std::vector<Component*> SceneObject::components() const {
    std::vector<Component*> out;
    for (auto& c : components_) {
        if (!c->destroyed_) out.push_back(c.get());
    }
    return out;
}

}  // namespace platform
