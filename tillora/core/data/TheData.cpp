#include "tillora/core/data/TheData.h"

#include <exception>
#include <string>
#include <string_view>
#include <typeindex>

#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentCatalogue.h"
#include "platform/core/World.h"
#include "tillora/core/data/CharacterData.h"
#include "tillora/core/data/ConstructionData.h"
#include "tillora/core/data/DataFolder.h"
#include "tillora/core/data/ItemData.h"
#include "tillora/core/data/PlantData.h"
#include "tillora/core/data/SpawnData.h"

namespace Tillora {

platform::Ref<TheData> TheData::_instance;

namespace {

// The name content files use for the class of the template's defining component, the first of its
// root; a template not read from the current catalogue's files is taken to carry `fallback`.
std::string DefiningComponentName(const platform::Template& tpl, std::string_view fallback) {
    platform::ContentCatalogue* catalogue = platform::ContentCatalogue::CurrentOrNull();
    if (!catalogue || tpl.path.empty() || !catalogue->FileExists(tpl.path)) return std::string(fallback);
    try {
        const nlohmann::json json = catalogue->ReadJson(tpl.path);
        const nlohmann::json& components = json.at("root").at("components");
        return components.empty() ? std::string() : components.at(0).at("type").get<std::string>();
    } catch (const std::exception&) {
        return "";   // the template loaded, so its file is sound; an odd shape defines nothing to find
    }
}

// Whether the scene holds, active or not, a component of the class registered under the name. The
// interface, audio and selector classes belong to the upper layers, which register them; while no
// class is registered under the name, no object can carry one.
bool SceneHolds(const platform::World& scene, std::string_view component_name) {
    const platform::ComponentType* type = platform::ComponentRegistry::Find(component_name);
    if (!type) return false;
    for (platform::Component* component : scene.FindObjectsOfType<platform::Component>(true)) {
        if (std::type_index(typeid(*component)) == type->type) return true;
    }
    return false;
}

// Creates the object of the template unless the scene already holds what defines it.
void CreateUnlessHeld(platform::World& scene, const ObjectTemplate& tpl, std::string_view service) {
    if (tpl && !SceneHolds(scene, DefiningComponentName(*tpl, service))) scene.Instantiate(*tpl);
}

}  // namespace

TheData* TheData::Get() {
    if (!_instance) {
        if (platform::World* world = platform::World::CurrentOrNull()) _instance = world->FindObjectOfType<TheData>();
    }
    return _instance.get();
}

const GameData* GameData::Get() {
    TheData* manager = TheData::Get();
    return manager ? manager->data.get() : nullptr;
}

const AssetData* AssetData::Get() {
    TheData* manager = TheData::Get();
    return manager ? manager->assets.get() : nullptr;
}

void TheData::LoadDefinitions(const std::string& folder) {
    const DataFolder::Assets assets = DataFolder::LoadAll(folder);
    CraftData::Load(assets);
    ItemData::Load(assets);
    ConstructionData::Load(assets);
    PlantData::Load(assets);
    CharacterData::Load(assets);
    SpawnData::Load(assets);
}

void TheData::Awake() {
    _instance = this;
    LoadDefinitions(load_folder);
    CreateServices();
}

void TheData::OnDestroy() {
    if (_instance.get() == this) _instance = nullptr;
}

void TheData::CreateServices() {
    if (!assets) return;
    platform::World& scene = world();
    // The game counts as mobile everywhere, so the mobile canvas is the one created.
    CreateUnlessHeld(scene, assets->ui_canvas_mobile, "TheUI");
    CreateUnlessHeld(scene, assets->audio_manager, "TheAudio");
    CreateUnlessHeld(scene, assets->action_selector, "ActionSelector");
}

}  // namespace Tillora
