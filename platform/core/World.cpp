// The current world, and its objects: creation, building from templates, waking, destruction and lookup.
#include "platform/core/World.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/storage/DiskSync.h"
#include "platform/storage/StoredSettings.h"

namespace platform {

namespace {
World* g_current = nullptr;  // the last constructed World still alive
}  // namespace

World::World() : previousCurrent_(g_current) {
    if (!g_current) {
        // The only world alive starts from what a fresh process has: the random source at its first draw and
        // the stored settings as their file holds them.
        Random::InitState(0);
        StoredSettings::Forget();
    }
    g_current = this;
}

// Objects go first, while Current() can still give this world and the systems exist, because their
// last hooks may use both. systemOrder_ points into systemsByType_, so it is emptied before the
// systems are freed.
World::~World() {
    RemoveAll();
    DiskSync::Flush();  // what the objects wrote on their way out, too
    systemOrder_.clear();
    systemsByType_.clear();
    if (g_current == this) g_current = previousCurrent_;
}

World& World::Current() {
    if (!g_current) throw std::logic_error("no World exists");
    return *g_current;
}

World* World::CurrentOrNull() { return g_current; }

void World::LogException(const char* what, const Component* c, const char* message) {
    std::string where = c && c->object_ ? " of " + c->object_->name : std::string();
    Log::Error(std::string("Exception in ") + what + where + ": " + message);
}

// Links the parent directly instead of through SetParent, as a new object has no world pose to
// keep. The reference stays valid when objects_ grows, since the vector holds owning pointers.
SceneObject& World::NewObject(std::string name, SceneObject* parent) {
    auto owned = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& o = *owned;
    objects_.push_back(std::move(owned));
    if (parent) {
        o.transform_.parent_ = &parent->transform_;
        parent->transform_.children_.push_back(&o.transform_);
        o.activeInHierarchy_ = parent->activeInHierarchy_;
    } else {
        rootOrder_.push_back(&o);
    }
    return o;
}

SceneObject& World::CreateObject(std::string name, SceneObject* parent) { return NewObject(std::move(name), parent); }

// Builds a parent before its children so that activeInHierarchy_ can be worked out from the level
// above, and sets flags and pose before creating the components. The nodes are noted in built for
// Configure, which runs once the whole tree exists.
SceneObject& World::BuildTree(const TemplateNode& node, SceneObject* parent, Built& built) {
    SceneObject& o = NewObject(node.name, parent);
    o.tag = node.tag;
    o.layer_ = std::clamp(node.layer, 0, 31);
    o.activeSelf_ = node.active;
    o.activeInHierarchy_ = node.active && (!parent || parent->activeInHierarchy_);
    o.transform_.localPosition_ = node.localPosition;
    o.transform_.localRotation_ = node.localRotation;
    o.transform_.localScale_ = node.localScale;
    // The local values were written past the setters, so the stamp has to be advanced here.
    o.transform_.Touch();
    built.push_back({&node, &o});
    for (auto& spec : node.components) spec.create(o);
    for (auto& child : node.children) BuildTree(child, &o, built);
    return o;
}

// Pairs the template's component i with the object's component i, so the create functions must add
// one component each, in template order. A configure that throws is logged and the rest still run.
void World::Configure(const Built& built, BuildContext& ctx) {
    for (auto& [node, object] : built) {
        for (size_t i = 0; i < node->components.size(); ++i) {
            auto& configure = node->components[i].configure;
            if (!configure || i >= object->components_.size()) continue;
            Component& c = *object->components_[i];
            Guard("configure", &c, [&] { configure(c, ctx); });
        }
    }
}

// Only the end of the outermost build wakes components: a build started inside another drops the
// depth from 2 to 1 and returns. Components on inactive objects leave the list unwoken and get
// Awake from ActivationChanged later.
void World::EndBuild() {
    if (--buildDepth_ > 0) return;
    auto toWake = std::move(pendingWake_);
    pendingWake_.clear();
    for (Component* c : toWake) {
        if (!c->destroyed_ && !c->awoken_ && c->object_->activeInHierarchy_) Wake(*c);
    }
}

// place runs before configuration and waking, so Awake already sees the final pose and the
// configured fields.
SceneObject& World::InstantiateWith(const Template& tpl, SceneObject* parent,
                                    const std::function<void(Transform&)>& place) {
    ++buildDepth_;
    Built built;
    SceneObject& root = BuildTree(tpl.root, parent, built);
    place(root.transform_);
    BuildContext ctx;
    ctx.roots_.push_back(&root);
    Configure(built, ctx);
    EndBuild();
    return root;
}

SceneObject& World::Instantiate(const Template& tpl, SceneObject* parent) {
    return InstantiateWith(tpl, parent, [](Transform&) {});
}

SceneObject& World::Instantiate(const Template& tpl, const Vector3& position, const Quaternion& rotation,
                                SceneObject* parent) {
    return InstantiateWith(tpl, parent, [&](Transform& t) { t.SetPositionAndRotation(position, rotation); });
}

SceneObject& World::InstantiateAtIdentity(const Template& tpl, SceneObject* parent) {
    return InstantiateWith(tpl, parent, [](Transform& t) {
        t.SetLocalPosition(Vector3::zero);
        t.SetLocalRotation(Quaternion::identity);
    });
}

// The first name must match a root and the rest is left to Transform::Find: "Ship/Hull/Door" looks
// for Hull/Door under the root Ship. If that fails, the next root of the same name is tried.
SceneObject* BuildContext::FindByPath(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (SceneObject* root : roots_) {
        if (root->name != first) continue;
        if (slash == std::string_view::npos) return root;
        if (Transform* t = root->transform().Find(path.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
}

void World::RegisterComponent(Component& c) {
    c.creationIndex_ = nextCreationIndex_++;
    c.order_ = c.ExecutionOrder();
    if (c.frameHooks_ != 0) pendingOrdered_.push_back(&c);
    // Indexed because a callback may create a system through GetSystem, and growing the vector
    // would invalidate iterators.
    for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->ComponentAdded(c);
    if (buildDepth_ > 0) {
        pendingWake_.push_back(&c);
    } else if (c.object_->activeInHierarchy_) {
        Wake(c);
    }
}

// awoken_ is set before the hook so that a nested activation cannot run Awake twice. Awake may
// destroy or disable the component, hence the check after it; Start is queued for RunStarts, not
// called here.
void World::Wake(Component& c) {
    c.awoken_ = true;
    Guard("Awake", &c, [&] { c.Awake(); });
    if (c.destroyed_ || !c.enabled_ || !c.object_->activeInHierarchy_) return;
    Guard("OnEnable", &c, [&] { c.OnEnable(); });
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        startQueue_.push_back(&c);
    }
}

// Handles the components of this one object. During a build it does nothing, since EndBuild does
// the waking. The loop runs over a copy, so hooks may add or remove components.
void World::ActivationChanged(SceneObject& o, bool nowActive) {
    if (o.destroyed_ || buildDepth_ > 0) return;
    auto comps = o.components();
    for (Component* c : comps) {
        if (c->destroyed_) continue;
        if (nowActive) {
            if (!c->awoken_) {
                Wake(*c);
                continue;
            }
            if (!c->enabled_) continue;
            Guard("OnEnable", c, [&] { c->OnEnable(); });
            if (!c->started_ && !c->startQueued_) {
                c->startQueued_ = true;
                startQueue_.push_back(c);
            }
        } else {
            StopAllRoutines(*c);
            if (c->awoken_ && c->enabled_) Guard("OnDisable", c, [&] { c->OnDisable(); });
        }
    }
}

// Sets flags through the whole subtree and runs no OnDisable or OnDestroy; those come later, from
// Remove.
void World::MarkDestroyed(SceneObject& o) {
    if (o.destroyed_) return;
    o.destroyed_ = true;
    o.MarkDead();
    anyDestroyed_ = true;
    for (auto& c : o.components_) MarkDestroyed(*c);
    for (Transform* child : o.transform_.children_) MarkDestroyed(child->gameObject());
}

void World::MarkDestroyed(Component& c) {
    if (c.destroyed_) return;
    StopAllRoutines(c);
    c.destroyed_ = true;
    c.MarkDead();
    anyDestroyed_ = true;
}

void World::Destroy(SceneObject& object, float delaySeconds) {
    if (delaySeconds > 0) {
        // Due in scaled clock time: at time 10 a delay of 2.5 falls due at 12.5, and the first
        // Flush from then on marks the object.
        delayed_.push_back({Ref<SceneObject>(object), clock_.time + delaySeconds});
        return;
    }
    MarkDestroyed(object);
}

void World::Destroy(Component& component) { MarkDestroyed(component); }

// Runs the last hooks before returning, but the memory stays in the graveyard until Flush. The
// removed_ check stops a second call made from one of the object's own hooks.
void World::DestroyImmediate(SceneObject& object) {
    if (object.removed_) return;
    MarkDestroyed(object);
    Remove(object);
    Sweep();
}

void World::DestroyImmediate(Component& component) {
    MarkDestroyed(component);
    RemoveComponent(component);
}

void World::DontDestroyOnLoad(SceneObject& object) {
    object.transform_.root().gameObject().survivesSceneLoad_ = true;
}

std::vector<SceneObject*> World::roots() const {
    std::vector<SceneObject*> out;
    for (SceneObject* o : rootOrder_) {
        if (!o->destroyed_) out.push_back(o);
    }
    return out;
}

// Counts roots that are marked but not yet removed, so the index can be higher than the position
// in roots(). Gives -1 for an object that is not a root.
int World::RootIndex(const SceneObject& o) const {
    auto it = std::find(rootOrder_.begin(), rootOrder_.end(), &o);
    return it == rootOrder_.end() ? -1 : static_cast<int>(it - rootOrder_.begin());
}

// objects_ is in creation order, so among active namesakes the oldest wins.
SceneObject* World::Find(std::string_view name) const {
    for (auto& o : objects_) {
        if (!o->destroyed_ && o->activeInHierarchy_ && o->name == name) return o.get();
    }
    return nullptr;
}

SceneObject* World::FindWithTag(std::string_view tag) const {
    for (auto& o : objects_) {
        if (!o->destroyed_ && o->activeInHierarchy_ && o->tag == tag) return o.get();
    }
    return nullptr;
}

std::vector<SceneObject*> World::FindObjectsWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    for (auto& o : objects_) {
        if (!o->destroyed_ && o->activeInHierarchy_ && o->tag == tag) out.push_back(o.get());
    }
    return out;
}

}  // namespace platform
