#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/core/WorldSystem.h"

namespace platform {

// The scene and its frame loop. One World is current at a time (the last constructed one
// still alive); engine services and static helpers such as Time reach it through Current().
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static World* CurrentOrNull();

    // ---- objects
    SceneObject& CreateObject(std::string name = "Object", SceneObject* parent = nullptr);
    // Template pose (local to the parent when one is given).
    SceneObject& Instantiate(const Template& tpl, SceneObject* parent = nullptr);
    // The given world pose.
    SceneObject& Instantiate(const Template& tpl, const Vector3& position, const Quaternion& rotation,
                             SceneObject* parent = nullptr);
    // Identity local pose.
    SceneObject& InstantiateAtIdentity(const Template& tpl, SceneObject* parent = nullptr);

    // Deferred to the end of the frame; handles read empty at once.
    void Destroy(SceneObject& object, float delaySeconds = 0);
    void Destroy(Component& component);
    void DestroyImmediate(SceneObject& object);
    void DestroyImmediate(Component& component);
    void DontDestroyOnLoad(SceneObject& object);

    std::vector<SceneObject*> roots() const;
    SceneObject* Find(std::string_view name) const;  // active objects only
    SceneObject* FindWithTag(std::string_view tag) const;
    std::vector<SceneObject*> FindObjectsWithTag(std::string_view tag) const;
    template <class T> T* FindObjectOfType(bool includeInactive = false) const;
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    size_t objectCount() const { return objects_.size(); }

    // ---- frame
    // Runs one frame of the given real length (scaled by the clock's time scale).
    void Step(float frameSeconds);
    void StepFrames(int frames, float frameSeconds);
    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }

    // ---- systems
    template <class S> S& GetSystem();
    template <class S> S* FindSystem() const;
    const std::vector<WorldSystem*>& systems() const { return systemOrder_; }

    // ---- scenes
    void RegisterScene(SceneDefinition scene);
    // Scenes not registered here come from a provider (the content catalogue); exists answers
    // without building the scene.
    void SetSceneProvider(std::function<std::optional<SceneDefinition>(const std::string&)> provider,
                          std::function<bool(const std::string&)> exists = {});
    bool SceneExists(const std::string& name) const;
    // Reads the scene now (content errors surface here) and builds it at the end of the current
    // frame, after destruction, as a scene change does.
    bool LoadScene(const std::string& name);
    // Loads now: every object not marked to survive is destroyed, then the scene is built.
    bool LoadSceneNow(const std::string& name);
    const std::string& activeSceneName() const { return activeScene_; }

    // ---- engine internals used by components and services
    // Runs fn and logs what it throws; answers false when it threw.
    template <class F> bool Guard(const char* what, const Component* c, F&& fn);
    RoutineHandle StartRoutine(Component& owner, Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines(Component& owner);
    void BeginWait(RoutineWait& wait) const;

private:
    friend class SceneObject;
    friend class Component;

    struct DelayedDestroy {
        Ref<SceneObject> object;
        double dueTime;
    };

    SceneObject& NewObject(std::string name, SceneObject* parent);
    using Built = std::vector<std::pair<const TemplateNode*, SceneObject*>>;
    SceneObject& BuildTree(const TemplateNode& node, SceneObject* parent, Built& built);
    SceneObject& InstantiateWith(const Template& tpl, SceneObject* parent,
                                 const std::function<void(Transform&)>& place);
    void Configure(const Built& built, BuildContext& ctx);
    void EndBuild();
    static void LogException(const char* what, const Component* c, const char* message);
    void RegisterComponent(Component& c);
    void Wake(Component& c);          // creation hook then enable when due
    void ActivationChanged(SceneObject& o, bool nowActive);
    void MarkDestroyed(SceneObject& o);
    void MarkDestroyed(Component& c);
    void Remove(SceneObject& o);      // final removal of a marked object and its subtree
    void RemoveHooks(SceneObject& o);
    void RemoveComponent(Component& c);
    void RemoveAll();
    void Sweep();
    void RunStarts();
    void RunPhysics();
    void RunHooks(void (Component::*hook)(), unsigned hookBit, const char* what);
    void ResumeRoutines(bool physicsStep);
    void Resume(const std::shared_ptr<RoutineState>& state);
    bool WaitDone(const RoutineWait& w, bool physicsStep) const;
    void Flush();                      // end-of-frame removal and pending scene load
    void MergePending();
    std::optional<SceneDefinition> FindScene(const std::string& name) const;
    void BuildScene(const SceneDefinition& def);
    int RootIndex(const SceneObject& o) const;

    Clock clock_;
    std::vector<std::unique_ptr<SceneObject>> objects_;  // creation order
    std::vector<SceneObject*> rootOrder_;
    std::vector<Component*> ordered_;      // with a frame hook; by execution order then creation order
    std::vector<Component*> pendingOrdered_;
    std::vector<Component*> startQueue_;
    std::vector<Component*> pendingWake_;
    std::vector<std::shared_ptr<RoutineState>> routines_;
    std::vector<DelayedDestroy> delayed_;
    std::vector<std::unique_ptr<SceneObject>> graveyard_;
    std::vector<std::unique_ptr<Component>> componentGraveyard_;
    bool anyDestroyed_ = false;
    int buildDepth_ = 0;
    unsigned long long nextCreationIndex_ = 0;

    std::map<std::type_index, std::unique_ptr<WorldSystem>> systemsByType_;
    std::vector<WorldSystem*> systemOrder_;

    std::map<std::string, SceneDefinition> scenes_;
    std::function<std::optional<SceneDefinition>(const std::string&)> sceneProvider_;
    std::function<bool(const std::string&)> sceneExists_;
    std::string activeScene_;
    std::optional<SceneDefinition> pendingScene_;

    World* previousCurrent_ = nullptr;
};

template <class F> bool World::Guard(const char* what, const Component* c, F&& fn) {
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        LogException(what, c, e.what());
    } catch (...) {
        LogException(what, c, "unknown exception");
    }
    return false;
}

template <class T> T* World::FindObjectOfType(bool includeInactive) const {
    for (auto& o : objects_) {
        if (o->destroyed() || (!includeInactive && !o->activeInHierarchy())) continue;
        if (T* c = o->GetComponent<T>()) return c;
    }
    return nullptr;
}

template <class T> std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (auto& o : objects_) {
        if (o->destroyed() || (!includeInactive && !o->activeInHierarchy())) continue;
        for (T* c : o->GetComponents<T>()) out.push_back(c);
    }
    return out;
}

template <class S> S& World::GetSystem() {
    auto it = systemsByType_.find(typeid(S));
    if (it != systemsByType_.end()) return static_cast<S&>(*it->second);
    auto owned = std::make_unique<S>(*this);
    S& ref = *owned;
    systemOrder_.push_back(owned.get());
    systemsByType_.emplace(typeid(S), std::move(owned));
    return ref;
}

template <class S> S* World::FindSystem() const {
    auto it = systemsByType_.find(typeid(S));
    return it == systemsByType_.end() ? nullptr : static_cast<S*>(it->second.get());
}

}  // namespace platform
