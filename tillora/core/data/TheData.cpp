/*
 * Gives access to the scene's data manager, which on Awake loads the definition registries and
 * then creates the service objects. The game settings and asset list are reached through it and
 * are null while there is no manager.
 */
#include "tillora/core/data/TheData.h"

#include <string>

#include "platform/core/ServiceTemplates.h"
#include "platform/core/World.h"
#include "tillora/core/data/CharacterData.h"
#include "tillora/core/data/ConstructionData.h"
#include "tillora/core/data/DataFolder.h"
#include "tillora/core/data/ItemData.h"
#include "tillora/core/data/PlantData.h"
#include "tillora/core/data/SpawnData.h"

namespace Tillora {

platform::Ref<TheData> TheData::_instance;

// Searches the world when nothing is cached, so callers that run before Awake can still find the
// manager.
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
    // One read of the folder serves all six registries. Each picks its own kind, so an item goes
    // to ItemData and also matches CraftData.
    const DataFolder::Assets assets = DataFolder::LoadAll(folder);
    CraftData::Load(assets);
    ItemData::Load(assets);
    ConstructionData::Load(assets);
    PlantData::Load(assets);
    CharacterData::Load(assets);
    SpawnData::Load(assets);
}

// Definitions load before the services are created, so the new objects can look them up at once.
void TheData::Awake() {
    _instance = this;
    LoadDefinitions(load_folder);
    CreateServices();
}

void TheData::OnDestroy() {
    // A manager that has been replaced must not clear its successor's registration.
    if (_instance.get() == this) _instance = nullptr;
}

void TheData::CreateServices() {
    if (!assets) return;
    platform::World& scene = world();
    // The game counts as mobile everywhere, so the mobile canvas is the one created.
    platform::InstantiateUnlessHeld(scene, assets->ui_canvas_mobile);
    platform::InstantiateUnlessHeld(scene, assets->audio_manager);
    platform::InstantiateUnlessHeld(scene, assets->action_selector);
}

}  // namespace Tillora
