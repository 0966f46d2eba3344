#include "tillora/core/CoreContent.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/DataAssetKinds.h"
#include "tillora/core/ActionSelector.h"
#include "tillora/core/AssetData.h"
#include "tillora/core/AttributeData.h"
#include "tillora/core/BonusEffectData.h"
#include "tillora/core/CharacterData.h"
#include "tillora/core/ConstructionData.h"
#include "tillora/core/GameData.h"
#include "tillora/core/GroupData.h"
#include "tillora/core/ItemData.h"
#include "tillora/core/LootData.h"
#include "tillora/core/PlantData.h"
#include "tillora/core/SAction.h"
#include "tillora/core/SpawnData.h"
#include "tillora/core/TheAudio.h"
#include "tillora/core/TheData.h"
#include "tillora/core/TheUI.h"
#include "tillora/core/UniqueID.h"
#include "tillora/core/WeatherData.h"

namespace Tillora {

void RegisterCoreContent() {
    using platform::DataAssetKinds;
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

    platform::ComponentRegistry::Register<UniqueID>("UniqueID");
    platform::ComponentRegistry::Register<TheData>("TheData");
    platform::ComponentRegistry::Register<TheUI>("TheUI");
    platform::ComponentRegistry::Register<TheAudio>("TheAudio");
    platform::ComponentRegistry::Register<ActionSelector>("ActionSelector");
}

}  // namespace Tillora
