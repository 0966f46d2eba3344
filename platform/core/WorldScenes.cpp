// Scenes: registration, lookup through the provider, and loading (now or at the end of the frame).
#include "platform/core/World.h"

#include "platform/log/Log.h"
#include "platform/storage/DiskSync.h"

namespace platform {

// Registering a name again replaces the earlier definition.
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
    // Without an exists callback, the provider has to produce the whole definition just to answer.
    return sceneProvider_ && sceneProvider_(name).has_value();
}

std::optional<SceneDefinition> World::FindScene(const std::string& name) const {
    // Registered scenes win over the provider's. The result is a copy, so callers can set its name
    // without touching the registered one.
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
    // Nothing is torn down yet; a second call before the pending scene is taken up replaces it.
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

// Marks every root that doesn't survive before removing the first, then builds the new trees
// beside the survivors.
void World::BuildScene(const SceneDefinition& def) {
    for (SceneObject* o : roots()) {
        if (!o->survivesSceneLoad_) MarkDestroyed(*o);
    }
    // A copy, so that a removal that changes rootOrder_ can't disturb the loop.
    auto tops = rootOrder_;
    for (SceneObject* o : tops) {
        if (o->destroyed_) Remove(*o);
    }
    Sweep();
    DiskSync::Flush();  // the leaving scene's writes reach the disk before the next scene starts
    activeScene_ = def.name;
    ++buildDepth_;
    Built built;
    BuildContext ctx;
    for (auto& root : def.roots) ctx.roots_.push_back(&BuildTree(root, nullptr, built));
    // Runs once every root's tree is built, so configuration has the whole scene at hand.
    Configure(built, ctx);
    EndBuild();
}

}  // namespace platform
