#include "shop/ShopComponents.h"

#include "platform/content/ComponentRegistry.h"
#include "shop/CameraFollow.h"
#include "shop/CashRegister.h"
#include "shop/Clothes.h"
#include "shop/ClothesProducer.h"
#include "shop/ClothesProducerStorage.h"
#include "shop/ClothesStand.h"
#include "shop/Customer.h"
#include "shop/CustomerManager.h"
#include "shop/CustomerRandomizer.h"
#include "shop/Data.h"
#include "shop/DataManager.h"
#include "shop/DataSystem.h"
#include "shop/DataUnit.h"
#include "shop/Fur.h"
#include "shop/GameManager.h"
#include "shop/Grass.h"
#include "shop/GrassGenerator.h"
#include "shop/GrassPart.h"
#include "shop/GridSystem.h"
#include "shop/InitDamped.h"
#include "shop/ItemPanel.h"
#include "shop/LerpMoney.h"
#include "shop/LerpObject.h"
#include "shop/LookAt.h"
#include "shop/Market.h"
#include "shop/MoneyAreaTrigger.h"
#include "shop/MoneySystem.h"
#include "shop/MoveOnSurface.h"
#include "shop/OnboardingManager.h"
#include "shop/OnboardingObject.h"
#include "shop/ParticleTextEmitter.h"
#include "shop/PlayerController.h"
#include "shop/PoolingSystem.h"
#include "shop/RegisterSystem.h"
#include "shop/ShavingMachine.h"
#include "shop/Sheep.h"
#include "shop/SheepWanderAi.h"
#include "shop/StackSystem.h"
#include "shop/StackableObject.h"
#include "shop/StandsController.h"
#include "shop/TargetIndicator.h"
#include "shop/Tool.h"
#include "shop/ToolParent.h"
#include "shop/ToolRotator.h"
#include "shop/Trash.h"
#include "shop/TruckMarket.h"
#include "shop/UnlockableArea.h"
#include "shop/WoolPack.h"

void RegisterShopComponents() {
    using platform::ComponentRegistry;
    ComponentRegistry::Register<GameManager>("GameManager");
    ComponentRegistry::Register<DataSystem>("DataSystem");
    ComponentRegistry::Register<Data>("Data");
    ComponentRegistry::Register<DataUnit>("DataUnit");
    ComponentRegistry::Register<DataManager>("DataManager");
    ComponentRegistry::Register<StackableObject>("StackableObject");
    ComponentRegistry::Register<WoolPack>("WoolPack");
    ComponentRegistry::Register<Clothes>("Clothes");
    ComponentRegistry::Register<StackSystem>("StackSystem");
    ComponentRegistry::Register<GridSystem>("GridSystem");
    ComponentRegistry::Register<PoolingSystem>("PoolingSystem");
    ComponentRegistry::Register<LerpObject>("LerpObject");
    ComponentRegistry::Register<ItemPanel>("ItemPanel");
    ComponentRegistry::Register<CameraFollow>("CameraFollow");
    ComponentRegistry::Register<Fur>("Fur");
    ComponentRegistry::Register<InitDamped>("InitDamped");
    ComponentRegistry::Register<LookAt>("LookAt");
    ComponentRegistry::Register<Market>("Market");
    ComponentRegistry::Register<MoveOnSurface>("MoveOnSurface");
    ComponentRegistry::Register<ParticleTextEmitter>("ParticleTextEmitter");
    ComponentRegistry::Register<PlayerController>("PlayerController");
    ComponentRegistry::Register<ShavingMachine>("ShavingMachine");
    ComponentRegistry::Register<Sheep>("Sheep");
    ComponentRegistry::Register<SheepWanderAi>("SheepWanderAi");
    ComponentRegistry::Register<Tool>("Tool");
    ComponentRegistry::Register<ToolParent>("ToolParent");
    ComponentRegistry::Register<ToolRotator>("ToolRotator");
    ComponentRegistry::Register<Trash>("Trash");
    ComponentRegistry::Register<CashRegister>("CashRegister");
    ComponentRegistry::Register<ClothesProducer>("ClothesProducer");
    ComponentRegistry::Register<ClothesProducerStorage>("ClothesProducerStorage");
    ComponentRegistry::Register<ClothesStand>("ClothesStand");
    ComponentRegistry::Register<Customer>("Customer");
    ComponentRegistry::Register<CustomerManager>("CustomerManager");
    ComponentRegistry::Register<CustomerRandomizer>("CustomerRandomizer");
    ComponentRegistry::Register<LerpMoney>("LerpMoney");
    ComponentRegistry::Register<MoneyAreaTrigger>("MoneyAreaTrigger");
    ComponentRegistry::Register<MoneySystem>("MoneySystem");
    ComponentRegistry::Register<RegisterSystem>("RegisterSystem");
    ComponentRegistry::Register<StandsController>("StandsController");
    ComponentRegistry::Register<Grass>("Grass");
    ComponentRegistry::Register<GrassGenerator>("GrassGenerator");
    ComponentRegistry::Register<GrassPart>("GrassPart");
    ComponentRegistry::Register<OnboardingManager>("OnboardingManager");
    ComponentRegistry::Register<OnboardingObject>("OnboardingObject");
    ComponentRegistry::Register<TargetIndicator>("TargetIndicator");
    ComponentRegistry::Register<TruckMarket>("TruckMarket");
    ComponentRegistry::Register<UnlockableArea>("UnlockableArea");
}
