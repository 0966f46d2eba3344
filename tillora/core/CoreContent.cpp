/*
 * Ties each core class to the name by which content refers to it. Data assets, which hold
 * definitions, go into one registry, and components, which are attached to scene objects, go into
 * another. The strings are separate from the C++ names, so renaming a class leaves existing
 * content readable as long as its string stays the same.
 */
#include "tillora/core/CoreContent.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/DataAssetKinds.h"
#include "tillora/core/data/AssetData.h"
#include "tillora/core/data/AttributeData.h"
#include "tillora/core/data/BonusEffectData.h"
#include "tillora/core/data/CharacterData.h"
#include "tillora/core/data/ConstructionData.h"
#include "tillora/core/data/GameData.h"
#include "tillora/core/data/GroupData.h"
#include "tillora/core/data/ItemData.h"
#include "tillora/core/data/LootData.h"
#include "tillora/core/data/PlantData.h"
#include "tillora/core/actions/AAction.h"
#include "tillora/core/actions/MAction.h"
#include "tillora/core/actions/SAction.h"
#include "tillora/core/data/SpawnData.h"
#include "tillora/core/data/TheData.h"
#include "tillora/core/ids/UniqueID.h"
#include "tillora/core/data/WeatherData.h"
#include "tillora/core/game/TheGame.h"
#include "tillora/core/render/TheRender.h"

namespace Tillora {

void RegisterCoreContent() {
    using platform::DataAssetKinds;
    // A base kind and the kinds derived from it are registered one by one: CraftData beside
    // ItemData or PlantData, and SAction beside AAction and MAction. A new derived kind therefore
    // needs a line of its own here.
    DataAssetKinds::Register<CraftData>("CraftData");
    DataAssetKinds::Register<ItemData>("ItemData");
    DataAssetKinds::Register<ConstructionData>("ConstructionData");
    DataAssetKinds::Register<PlantData>("PlantData");
    DataAssetKinds::Register<CharacterData>("CharacterData");
    DataAssetKinds::Register<SpawnData>("SpawnData");
    DataAssetKinds::Register<LootData>("LootData");
    DataAssetKinds::Register<GroupData>("GroupData");
    DataAssetKinds::Register<AttributeData>("AttributeData");
    DataAssetKinds::Register<BonusEffectData>("BonusEffectData");
    DataAssetKinds::Register<WeatherData>("WeatherData");
    DataAssetKinds::Register<GameData>("GameData");
    DataAssetKinds::Register<AssetData>("AssetData");
    DataAssetKinds::Register<SAction>("SAction");
    DataAssetKinds::Register<AAction>("AAction");
    DataAssetKinds::Register<MAction>("MAction");

    // Components use a separate registry, so a class listed among the data assets above is not
    // thereby available as a component.
    platform::ComponentRegistry::Register<UniqueID>("UniqueID");
    platform::ComponentRegistry::Register<TheData>("TheData");
    platform::ComponentRegistry::Register<TheGame>("TheGame");
    platform::ComponentRegistry::Register<TheRender>("TheRender");
}

}  // namespace Tillora
