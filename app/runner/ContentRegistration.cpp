#include "ContentRegistration.h"

#include "app/EngineContentRegistration.h"
#include "shop/ShopComponents.h"
#include "tillora/core/CoreContent.h"

void RegisterContent() {
    // Each module's registration function goes here as the module declares its classes.
    RegisterEngineContent();
    RegisterShopComponents();
    Tillora::RegisterCoreContent();
}
