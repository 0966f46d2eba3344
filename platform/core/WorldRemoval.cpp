// Final removal of destroyed objects and components: their last hooks, then freeing at the end of the frame.
#include "platform/core/World.h"

#include <algorithm>

#include "platform/core/detail/TimeEpsilon.h"

namespace platform {

using detail::kTimeEpsilon;

// Runs hooks from parent to children. Components that were not awoken get no hooks, yet the
// systems are still told about their removal.
void World::RemoveHooks(SceneObject& o) {
    o.removed_ = true;
    for (auto& c : o.components_) {
        if (!c->awoken_) continue;
        Component* comp = c.get();
        if (comp->enabled_ && o.activeInHierarchy_) Guard("OnDisable", comp, [&] { comp->OnDisable(); });
        Guard("OnDestroy", comp, [&] { comp->OnDestroy(); });
        comp->awoken_ = false;  // hooks are done; a second removal pass must not repeat them
    }
    for (auto& c : o.components_) {
        for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->ComponentRemoved(*c);
    }
    // A child's hooks may reparent it, so the loop runs over a copy.
    auto children = o.transform_.children_;
    for (Transform* child : children) RemoveHooks(child->gameObject());
}

void World::Remove(SceneObject& o) {
    RemoveHooks(o);
    // Unlinked after the hooks, which thus still see the old hierarchy. The children stay attached
    // to o, as they are removed with it.
    if (o.transform_.parent_) {
        o.transform_.parent_->RemoveChild(&o.transform_);
        o.transform_.parent_ = nullptr;
    } else {
        std::erase(rootOrder_, &o);
    }
}

// Moves removed objects to the graveyard in one pass; memory is freed at the end of the frame
// so the frame's lists may still read the flags of what they hold.
void World::Sweep() {
    // Stable, because lookups such as Find depend on creation order.
    auto firstRemoved = std::stable_partition(objects_.begin(), objects_.end(), [](auto& p) { return !p->removed_; });
    for (auto it = firstRemoved; it != objects_.end(); ++it) graveyard_.push_back(std::move(*it));
    objects_.erase(firstRemoved, objects_.end());
}

void World::RemoveComponent(Component& c) {
    SceneObject& o = *c.object_;
    if (c.awoken_) {
        if (c.enabled_ && o.activeInHierarchy_) Guard("OnDisable", &c, [&] { c.OnDisable(); });
        Guard("OnDestroy", &c, [&] { c.OnDestroy(); });
        c.awoken_ = false;
    }
    for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->ComponentRemoved(c);
    auto it = std::find_if(o.components_.begin(), o.components_.end(), [&](auto& p) { return p.get() == &c; });
    // A repeated call finds nothing here, so ownership moves to the graveyard once. The component
    // must stay in memory until Flush has cleared it from the frame's lists.
    if (it != o.components_.end()) {
        componentGraveyard_.push_back(std::move(*it));
        o.components_.erase(it);
    }
}

void World::Flush() {
    for (auto& d : delayed_) {
        if (d.object && d.dueTime <= clock_.time + kTimeEpsilon) MarkDestroyed(*d.object);
    }
    // A marked object's handle reads empty, so this drops the entries just handled and those whose
    // object was destroyed by other means.
    std::erase_if(delayed_, [](const DelayedDestroy& d) { return !d.object; });

    // Destruction hooks may destroy more; repeat until quiet (bounded against runaway loops).
    for (int pass = 0; anyDestroyed_ && pass < 16; ++pass) {
        // Cleared before the hooks run, so that a destruction inside them asks for another pass.
        // If it is still set after 16 passes, the next Flush goes on from there.
        anyDestroyed_ = false;
        std::vector<SceneObject*> tops;
        std::vector<Component*> loose;
        for (auto& o : objects_) {
            if (o->removed_) continue;
            if (o->destroyed_) {
                Transform* p = o->transform_.parent_;
                // Just the top of a destroyed subtree is listed, since Remove takes the
                // descendants along.
                if (!p || !p->gameObject().destroyed_) tops.push_back(o.get());
            } else {
                for (auto& c : o->components_) {
                    if (c->destroyed_) loose.push_back(c.get());
                }
            }
        }
        for (SceneObject* o : tops) Remove(*o);
        for (Component* c : loose) RemoveComponent(*c);
    }
    Sweep();

    // These lists hold plain pointers whose flags are read here, so they must be purged before the
    // graveyards free the components.
    auto dead = [](Component* c) { return c->destroyed_; };
    std::erase_if(ordered_, dead);
    std::erase_if(pendingOrdered_, dead);
    std::erase_if(startQueue_, dead);
    std::erase_if(pendingWake_, dead);
    std::erase_if(routines_, [](auto& r) { return r->finished; });
    graveyard_.clear();
    componentGraveyard_.clear();

    if (pendingScene_) {
        SceneDefinition def = std::move(*pendingScene_);
        // Reset before building, so that this does not wipe out a scene requested while building.
        pendingScene_.reset();
        BuildScene(def);
    }
}

void World::RemoveAll() {
    // The existing objects are marked before the first hook runs, so hooks find their handles
    // already empty.
    for (SceneObject* o : roots()) MarkDestroyed(*o);
    for (auto& o : objects_) MarkDestroyed(*o);
    // Remove erases from rootOrder_, hence the copy.
    auto tops = rootOrder_;
    for (SceneObject* o : tops) Remove(*o);
    Sweep();
    for (auto& r : routines_) StopRoutine(RoutineHandle(r));
    routines_.clear();
    ordered_.clear();
    pendingOrdered_.clear();
    startQueue_.clear();
    pendingWake_.clear();
    objects_.clear();
    graveyard_.clear();
    componentGraveyard_.clear();
}

}  // namespace platform
