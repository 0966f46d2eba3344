/*
 * Registers the shop's component types with ComponentRegistry, each under the string by which
 * content refers to it. It holds no state of its own; one call to RegisterShopComponents covers
 * the whole list. What a type exposes comes from its own Declare, as in GameManager and
 * UnlockableArea, so a new field is added there and only a new component class needs a line and an
 * include here.
 */
#include "shop/ShopComponents.h"

#include "platform/content/ComponentRegistry.h"
#include "shop/camera/CameraFollow.h"
#include "shop/sales/CashRegister.h"
#include "shop/production/Clothes.h"
#include "shop/production/ClothesProducer.h"
#include "shop/production/ClothesProducerStorage.h"
#include "shop/sales/ClothesStand.h"
#include "shop/sales/Customer.h"
#include "shop/sales/CustomerManager.h"
#include "shop/sales/CustomerRandomizer.h"
#include "shop/station/Data.h"
#include "shop/data/DataManager.h"
#include "shop/station/DataSystem.h"
#include "shop/station/DataUnit.h"
#include "shop/sheep/Fur.h"
#include "shop/GameManager.h"
#include "shop/grass/Grass.h"
#include "shop/grass/GrassGenerator.h"
#include "shop/grass/GrassPart.h"
#include "shop/grid/GridSystem.h"
#include "shop/presentation/InitDamped.h"
#include "shop/presentation/ItemPanel.h"
#include "shop/money/LerpMoney.h"
#include "shop/stack/LerpObject.h"
#include "shop/presentation/LookAt.h"
#include "shop/truck/Market.h"
#include "shop/money/MoneyAreaTrigger.h"
#include "shop/money/MoneySystem.h"
#include "shop/tools/MoveOnSurface.h"
#include "shop/onboarding/OnboardingManager.h"
#include "shop/onboarding/OnboardingObject.h"
#include "shop/presentation/ParticleTextEmitter.h"
#include "shop/player/PlayerController.h"
#include "shop/stack/PoolingSystem.h"
#include "shop/sales/RegisterSystem.h"
#include "shop/tools/ShavingMachine.h"
#include "shop/sheep/Sheep.h"
#include "shop/sheep/SheepWanderAi.h"
#include "shop/stack/StackSystem.h"
#include "shop/stack/StackableObject.h"
#include "shop/sales/StandsController.h"
#include "shop/onboarding/TargetIndicator.h"
#include "shop/tools/Tool.h"
#include "shop/tools/ToolParent.h"
#include "shop/tools/ToolRotator.h"
#include "shop/stack/Trash.h"
#include "shop/truck/TruckMarket.h"
#include "shop/areas/UnlockableArea.h"
#include "shop/sheep/WoolPack.h"

// The UI classes are not in this list but in RegisterUiContent. A scene with an UnlockableArea
// whose unlockPrice points to a Text therefore depends on both registrations.
void RegisterShopComponents() {
    using platform::ComponentRegistry;
    // Stands ahead of the types its fields refer to, such as StackSystem and CashRegister. All
    // eleven of those are registered below, and removing one would leave scenes unable to create
    // the component that the hub's reference needs.
    ComponentRegistry::Register<GameManager>("GameManager");
    ComponentRegistry::Register<DataSystem>("DataSystem");
    // UnlockableArea keeps its paid amount in one of these, under a count name, and without one
    // remembers payments for the current run only.
    ComponentRegistry::Register<Data>("Data");
    // UnlockableArea inherits the declaration of this class, so a change to the fields declared
    // here reaches that component's scene data too.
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
    // UnlockableArea starts a coin's flight at this component's hat and falls back to the
    // colliding object when there is none.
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
    // UnlockableArea holds back its next payment until the endEvent of the flying one has fired or
    // that coin is gone.
    ComponentRegistry::Register<LerpMoney>("LerpMoney");
    ComponentRegistry::Register<MoneyAreaTrigger>("MoneyAreaTrigger");
    // Payments into an UnlockableArea go through this component's SetCoin, and the area credits
    // the amount it returns rather than the amount asked for.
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
    // Exposes operations as well as fields: SetCurrentPrice and Refresh are declared by name, so
    // renaming either string affects content that binds to it.
    ComponentRegistry::Register<UnlockableArea>("UnlockableArea");
}
