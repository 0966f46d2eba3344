#include "talemoot/narrative/services/TheLoader.h"

#include <memory>
#include <typeindex>
#include <vector>

#include "platform/content/ContentCatalogue.h"
#include "platform/content/ContentError.h"
#include "platform/content/Resources.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "talemoot/narrative/actors/ActorData.h"
#include "talemoot/narrative/manager/NarrativeManager.h"
#include "talemoot/narrative/quests/QuestData.h"

namespace Talemoot {

namespace {

// Whether the scene holds, active or not, a component of the class that defines the template: the
// first component of its root. The canvas and bubble classes belong to the display layer, so the
// template, not a type known here, says what to look for.
bool SceneHolds(const platform::World& scene, const platform::Template& tpl) {
    const auto& components = tpl.root.components;
    if (components.empty()) return false;
    const std::type_index defining = components.front().type;
    for (platform::Component* component : scene.FindObjectsOfType<platform::Component>(true)) {
        if (std::type_index(typeid(*component)) == defining) return true;
    }
    return false;
}

void CreateUnlessHeld(platform::World& scene, const platform::TemplateRef& tpl) {
    if (tpl && !SceneHolds(scene, *tpl)) scene.Instantiate(*tpl);
}

bool IsTemplate(const nlohmann::json& json) { return json.is_object() && json.contains("root") && !json.contains("kind"); }

// The assets of kind T under a resource folder, in the catalogue's order; a broken file is logged
// and left out so that one bad definition never hides the others.
template <class T>
std::vector<std::shared_ptr<const T>> LoadFolder(const std::string& folder) {
    std::vector<std::shared_ptr<const T>> out;
    platform::ContentCatalogue* catalogue = platform::ContentCatalogue::CurrentOrNull();
    if (!catalogue) return out;
    std::vector<std::string> files;
    try {
        files = catalogue->FilesUnder(platform::Resources::FolderPath(folder));
    } catch (const platform::ContentError& e) {
        platform::Log::Error(std::string("Data error: ") + e.what());
        return out;
    }
    for (const std::string& file : files) {
        try {
            if (IsTemplate(catalogue->ReadJson(file))) continue;
            if (auto typed = std::dynamic_pointer_cast<const T>(catalogue->Asset(file))) out.push_back(std::move(typed));
        } catch (const platform::ContentError& e) {
            platform::Log::Error(std::string("Data error: ") + e.what() + "; it is skipped");
        }
    }
    return out;
}

}  // namespace

void TheLoader::Declare(platform::Declaration<TheLoader>& d) {
    d.Field("ui_canvas", &TheLoader::ui_canvas)
        .Field("audio_manager", &TheLoader::audio_manager)
        .Field("event_system", &TheLoader::event_system)
        .Field("chat_bubble", &TheLoader::chat_bubble)
        .Field("actors_folder", &TheLoader::actors_folder)
        .Field("quests_folder", &TheLoader::quests_folder);
}

void TheLoader::Awake() {
    platform::World& scene = world();
    CreateUnlessHeld(scene, ui_canvas);
    CreateUnlessHeld(scene, audio_manager);
    CreateUnlessHeld(scene, event_system);
    CreateUnlessHeld(scene, chat_bubble);
    // A manager created after the loader would miss the assets: they then wait for the first frame.
    if (NarrativeManager::Get()) {
        RegisterAssets();
        registered_ = true;
    }
}

void TheLoader::Start() {
    if (registered_) return;
    RegisterAssets();
    registered_ = true;
}

void TheLoader::RegisterAssets() const {
    for (auto& actor : LoadFolder<ActorData>(actors_folder)) ActorData::Load(actor);
    for (auto& quest : LoadFolder<QuestData>(quests_folder)) QuestData::Load(quest);
}

}  // namespace Talemoot
