#include "platform/core/World.h"

#include <algorithm>

#include "platform/log/Log.h"

namespace platform {

namespace {
World* g_current = nullptr;
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

World::World() : previousCurrent_(g_current) { g_current = this; }

World::~World() {
    RemoveAll();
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

// ---------------------------------------------------------------- objects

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

SceneObject& World::BuildTree(const TemplateNode& node, SceneObject* parent, Built& built) {
    SceneObject& o = NewObject(node.name, parent);
    o.tag = node.tag;
    o.layer_ = std::clamp(node.layer, 0, 31);
    o.activeSelf_ = node.active;
    o.activeInHierarchy_ = node.active && (!parent || parent->activeInHierarchy_);
    o.transform_.localPosition_ = node.localPosition;
    o.transform_.localRotation_ = node.localRotation;
    o.transform_.localScale_ = node.localScale;
    o.transform_.Touch();
    built.push_back({&node, &o});
    for (auto& spec : node.components) spec.create(o);
    for (auto& child : node.children) BuildTree(child, &o, built);
    return o;
}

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

void World::EndBuild() {
    if (--buildDepth_ > 0) return;
    auto toWake = std::move(pendingWake_);
    pendingWake_.clear();
    for (Component* c : toWake) {
        if (!c->destroyed_ && !c->awoken_ && c->object_->activeInHierarchy_) Wake(*c);
    }
}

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
    pendingOrdered_.push_back(&c);
    if (buildDepth_ > 0) {
        pendingWake_.push_back(&c);
    } else if (c.object_->activeInHierarchy_) {
        Wake(c);
    }
}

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
        delayed_.push_back({Ref<SceneObject>(object), clock_.time + delaySeconds});
        return;
    }
    MarkDestroyed(object);
}

void World::Destroy(Component& component) { MarkDestroyed(component); }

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

int World::RootIndex(const SceneObject& o) const {
    auto it = std::find(rootOrder_.begin(), rootOrder_.end(), &o);
    return it == rootOrder_.end() ? -1 : static_cast<int>(it - rootOrder_.begin());
}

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

// ---------------------------------------------------------------- removal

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
    auto children = o.transform_.children_;
    for (Transform* child : children) RemoveHooks(child->gameObject());
}

void World::Remove(SceneObject& o) {
    RemoveHooks(o);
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
    if (it != o.components_.end()) {
        componentGraveyard_.push_back(std::move(*it));
        o.components_.erase(it);
    }
}

void World::Flush() {
    for (auto& d : delayed_) {
        if (d.object && d.dueTime <= clock_.time + kTimeEpsilon) MarkDestroyed(*d.object);
    }
    std::erase_if(delayed_, [](const DelayedDestroy& d) { return !d.object; });

    // Destruction hooks may destroy more; repeat until quiet (bounded against runaway loops).
    for (int pass = 0; anyDestroyed_ && pass < 16; ++pass) {
        anyDestroyed_ = false;
        std::vector<SceneObject*> tops;
        std::vector<Component*> loose;
        for (auto& o : objects_) {
            if (o->removed_) continue;
            if (o->destroyed_) {
                Transform* p = o->transform_.parent_;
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
        pendingScene_.reset();
        BuildScene(def);
    }
}

void World::RemoveAll() {
    for (SceneObject* o : roots()) MarkDestroyed(*o);
    for (auto& o : objects_) MarkDestroyed(*o);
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

// ---------------------------------------------------------------- frame

void World::MergePending() {
    if (pendingOrdered_.empty()) return;
    auto key = [](const Component* c) { return std::pair(c->order_, c->creationIndex_); };
    auto less = [&](const Component* a, const Component* b) { return key(a) < key(b); };
    std::sort(pendingOrdered_.begin(), pendingOrdered_.end(), less);
    size_t mid = ordered_.size();
    ordered_.insert(ordered_.end(), pendingOrdered_.begin(), pendingOrdered_.end());
    pendingOrdered_.clear();
    std::inplace_merge(ordered_.begin(), ordered_.begin() + static_cast<long>(mid), ordered_.end(), less);
}

void World::RunStarts() {
    size_t n = startQueue_.size();
    std::vector<Component*> due(startQueue_.begin(), startQueue_.begin() + static_cast<long>(n));
    startQueue_.erase(startQueue_.begin(), startQueue_.begin() + static_cast<long>(n));
    for (Component* c : due) {
        c->startQueued_ = false;
        if (c->destroyed_ || c->started_) continue;
        if (!c->isActiveAndEnabled()) continue;  // queued again at its next enable
        c->started_ = true;
        Guard("Start", c, [&] { c->Start(); });
    }
}

void World::RunHooks(void (Component::*hook)(), const char* what) {
    MergePending();
    // Components added by the hooks wait in pendingOrdered_, so ordered_ is stable here.
    for (Component* c : ordered_) {
        if (!c->started_ || c->destroyed_ || !c->enabled_ || !c->object_->activeInHierarchy_) continue;
        Guard(what, c, [&] { (c->*hook)(); });
    }
}

void World::RunPhysics() {
    if (clock_.time - clock_.fixedTime > clock_.maximumDeltaTime) {
        clock_.fixedTime = clock_.time - clock_.maximumDeltaTime;
    }
    const float step = clock_.fixedDeltaTime;
    while (clock_.fixedTime + step <= clock_.time + kTimeEpsilon) {
        clock_.fixedTime += step;
        clock_.inPhysicsStep = true;
        clock_.deltaTime = step;
        RunHooks(&Component::FixedUpdate, "FixedUpdate");
        for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->Simulate(*this, step);
        for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->DeliverContacts(*this);
        ++clock_.physicsStepCount;
        ResumeRoutines(true);
    }
    clock_.inPhysicsStep = false;
    clock_.deltaTime = clock_.frameDeltaTime;
}

void World::Step(float frameSeconds) {
    if (frameSeconds < 0) frameSeconds = 0;
    ++clock_.frameCount;
    clock_.unscaledDeltaTime = frameSeconds;
    clock_.unscaledTime += frameSeconds;
    clock_.frameDeltaTime = frameSeconds * clock_.timeScale;
    clock_.deltaTime = clock_.frameDeltaTime;
    clock_.time += clock_.deltaTime;

    for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->SampleInput(*this);
    RunStarts();
    RunPhysics();
    for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->DispatchPointer(*this);
    RunHooks(&Component::Update, "Update");
    ResumeRoutines(false);
    for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->Animate(*this, clock_.deltaTime);
    RunHooks(&Component::LateUpdate, "LateUpdate");
    for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->Draw(*this);
    Flush();
}

void World::StepFrames(int frames, float frameSeconds) {
    for (int i = 0; i < frames; ++i) Step(frameSeconds);
}

// ---------------------------------------------------------------- routines

RoutineHandle World::StartRoutine(Component& owner, Routine routine) {
    if (owner.destroyed_ || !owner.object_->activeInHierarchy_) {
        Log::Warning("Routine couldn't be started because the object " + owner.object_->name + " is inactive");
        return {};
    }
    auto state = std::make_shared<RoutineState>();
    state->handle = routine.Release();
    state->owner = &owner;
    routines_.push_back(state);
    Resume(state);
    return RoutineHandle(state);
}

void World::BeginWait(RoutineWait& w) const {
    w.startTime = w.kind == RoutineWait::Kind::RealSeconds ? clock_.unscaledTime : clock_.time;
    w.startFrame = clock_.frameCount;
    w.startPhysicsStep = clock_.physicsStepCount;
}

void World::Resume(const std::shared_ptr<RoutineState>& state) {
    if (state->finished || state->running) return;
    state->running = true;
    state->handle.resume();
    state->running = false;
    auto& promise = state->handle.promise();
    if (state->handle.done() && promise.error) {
        try {
            std::rethrow_exception(promise.error);
        } catch (const std::exception& e) {
            LogException("routine", state->owner, e.what());
        } catch (...) {
            LogException("routine", state->owner, "unknown exception");
        }
    }
    if (state->handle.done() || state->stopRequested) {
        state->finished = true;
        state->handle.destroy();
        state->handle = {};
    }
}

void World::StopRoutine(const RoutineHandle& handle) {
    auto state = handle.state().lock();
    if (!state || state->finished) return;
    if (state->running) {
        state->stopRequested = true;  // ends when it next suspends
        return;
    }
    state->finished = true;
    state->handle.destroy();
    state->handle = {};
}

void World::StopAllRoutines(Component& owner) {
    for (auto& r : routines_) {
        if (r->owner == &owner) StopRoutine(RoutineHandle(r));
    }
}

bool World::WaitDone(const RoutineWait& w, bool physicsStep) const {
    using K = RoutineWait::Kind;
    if (physicsStep) return w.kind == K::PhysicsStep && clock_.physicsStepCount > w.startPhysicsStep;
    if (w.kind == K::PhysicsStep) return false;
    bool laterFrame = clock_.frameCount > w.startFrame;
    switch (w.kind) {
        case K::Seconds:
            return laterFrame && (w.seconds <= 0 || clock_.time - w.startTime >= w.seconds - kTimeEpsilon);
        case K::RealSeconds:
            return laterFrame && (w.seconds <= 0 || clock_.unscaledTime - w.startTime >= w.seconds - kTimeEpsilon);
        case K::Until:
            return laterFrame && (!w.until || w.until());
        case K::Routine: {
            auto other = w.other.lock();
            return !other || other->finished;
        }
        case K::NextFrame:
        case K::None:
        default:
            return laterFrame;
    }
}

void World::ResumeRoutines(bool physicsStep) {
    if (routines_.empty()) return;
    auto snapshot = routines_;
    for (auto& r : snapshot) {
        if (r->finished || r->running) continue;
        bool done = false;
        Guard("routine wait", r->owner, [&] { done = WaitDone(r->handle.promise().wait, physicsStep); });
        if (done) Resume(r);
    }
    std::erase_if(routines_, [](auto& r) { return r->finished; });
}

// ---------------------------------------------------------------- scenes

void World::RegisterScene(SceneDefinition scene) {
    std::string name = scene.name;
    scenes_[name] = std::move(scene);
}

void World::SetSceneProvider(std::function<std::optional<SceneDefinition>(const std::string&)> provider,
                             std::function<bool(const std::string&)> exists) {
    sceneProvider_ = std::move(provider);
    sceneExists_ = std::move(exists);
}

bool World::SceneExists(const std::string& name) const {
    if (scenes_.count(name)) return true;
    if (sceneExists_) return sceneExists_(name);
    return sceneProvider_ && sceneProvider_(name).has_value();
}

std::optional<SceneDefinition> World::FindScene(const std::string& name) const {
    if (auto it = scenes_.find(name); it != scenes_.end()) return it->second;
    if (sceneProvider_) return sceneProvider_(name);
    return std::nullopt;
}

bool World::LoadScene(const std::string& name) {
    auto def = FindScene(name);
    if (!def) {
        Log::Error("Scene '" + name + "' couldn't be loaded: it does not exist");
        return false;
    }
    def->name = name;
    pendingScene_ = std::move(def);
    return true;
}

bool World::LoadSceneNow(const std::string& name) {
    auto def = FindScene(name);
    if (!def) {
        Log::Error("Scene '" + name + "' couldn't be loaded: it does not exist");
        return false;
    }
    def->name = name;
    BuildScene(*def);
    return true;
}

void World::BuildScene(const SceneDefinition& def) {
    for (SceneObject* o : roots()) {
        if (!o->survivesSceneLoad_) MarkDestroyed(*o);
    }
    auto tops = rootOrder_;
    for (SceneObject* o : tops) {
        if (o->destroyed_) Remove(*o);
    }
    Sweep();
    activeScene_ = def.name;
    ++buildDepth_;
    Built built;
    BuildContext ctx;
    for (auto& root : def.roots) ctx.roots_.push_back(&BuildTree(root, nullptr, built));
    Configure(built, ctx);
    EndBuild();
}

}  // namespace platform
