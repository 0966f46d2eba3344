#include "tillora/core/data/TheData.h"

#include <string>
#include <typeindex>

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

// Whether the scene holds, active or not, a component of the class that defines the template: the
// first component of its root. The interface, audio and selector classes belong to the upper
// layers, so the template, not a C++ type known here, says what to look for.
bool SceneHolds(const platform::World& scene, const platform::Template& tpl) {
    const auto& components = tpl.root.components;
    if (components.empty()) return false;
    const std::type_index defining = components.front().type;
    for (platform::Component* component : scene.FindObjectsOfType<platform::Component>(true)) {
        if (std::type_index(typeid(*component)) == defining) return true;
    }
    return false;
}

// Creates the object of the template unless the scene already holds what defines it.
void CreateUnlessHeld(platform::World& scene, const ObjectTemplate& tpl) {
    if (tpl && !SceneHolds(scene, *tpl)) scene.Instantiate(*tpl);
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
    CreateUnlessHeld(scene, assets->ui_canvas_mobile);
    CreateUnlessHeld(scene, assets->audio_manager);
    CreateUnlessHeld(scene, assets->action_selector);
}

}  // namespace Tillora
