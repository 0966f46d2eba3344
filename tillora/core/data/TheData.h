#pragma once
#include <string>

#include "platform/content/Declaration.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "tillora/core/data/AssetData.h"
#include "tillora/core/data/AssetTypes.h"
#include "tillora/core/data/GameData.h"

namespace Tillora {

// The data manager of a scene: at its creation it loads every definition registry from the resource
// folder and creates the interface, audio and action-selector objects that the scene lacks.
class TheData : public platform::Behaviour {
public:
    AssetRef<GameData> data;
    AssetRef<AssetData> assets;
    std::string load_folder;   // "" is the root of the resource folder

    // The latest data manager created; else the first found in the scene (kept).
    static TheData* Get();

    // Loads the registries in dependency order: crafts, items, constructions, plants, characters, spawns.
    static void LoadDefinitions(const std::string& folder);

    static void Declare(platform::Declaration<TheData>& d) {
        d.Field("data", &TheData::data).Field("assets", &TheData::assets).Field("load_folder", &TheData::load_folder);
    }

    void Awake() override;
    void OnDestroy() override;

private:
    void CreateServices();

    static platform::Ref<TheData> _instance;
};

}  // namespace Tillora
