/*
 * Prepares a scene for the narrative: Awake brings in the four supporting templates, then the
 * actor and quest assets are loaded from their folders and registered. Registration needs a
 * NarrativeManager, so it happens in Awake if one is already there and otherwise in Start. The
 * registered_ flag keeps it to one pass.
 */
#include "talemoot/narrative/services/TheLoader.h"

#include <memory>
#include <vector>

#include "platform/content/Resources.h"
#include "platform/core/ServiceTemplates.h"
#include "platform/core/World.h"
#include "talemoot/narrative/actors/ActorData.h"
#include "talemoot/narrative/manager/NarrativeManager.h"
#include "talemoot/narrative/quests/QuestData.h"

namespace Talemoot {

namespace {

// The assets of kind T under a resource folder, in the catalogue's order.
template <class T>
std::vector<std::shared_ptr<const T>> LoadFolder(const std::string& folder) {
    std::vector<std::shared_ptr<const T>> out;
    for (auto& asset : platform::Resources::LoadEach(folder)) {
        // A folder may hold assets of other kinds; those fail the cast and are skipped without a
        // message.
        if (auto typed = std::dynamic_pointer_cast<const T>(asset)) out.push_back(std::move(typed));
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
    platform::InstantiateUnlessHeld(scene, ui_canvas);
    platform::InstantiateUnlessHeld(scene, audio_manager);
    platform::InstantiateUnlessHeld(scene, event_system);
    platform::InstantiateUnlessHeld(scene, chat_bubble);
    // A manager created after the loader would miss the assets: they then wait for the first frame.
    if (NarrativeManager::Get()) {
        // Tested after the templates are instantiated, so a manager that came with one of them is
        // found too.
        RegisterAssets();
        registered_ = true;
    }
}

void TheLoader::Start() {
    // Without this check, assets registered in Awake would be passed to Load a second time.
    if (registered_) return;
    RegisterAssets();
    registered_ = true;
}

void TheLoader::RegisterAssets() const {
    // Actors are registered before quests; an empty folder simply registers nothing.
    for (auto& actor : LoadFolder<ActorData>(actors_folder)) ActorData::Load(actor);
    for (auto& quest : LoadFolder<QuestData>(quests_folder)) QuestData::Load(quest);
}

}  // namespace Talemoot
