/*
 * Sets up the process-wide service and frame pacing when the hub component awakes, then publishes
 * that component as the single shared Instance. Declare binds the hub's references to the names a
 * scene uses to fill them.
 */
#include "shop/GameManager.h"

#include "platform/content/Declaration.h"
#include "platform/core/Application.h"
#include "platform/core/PublisherService.h"
#include "platform/core/World.h"
#include "shop/camera/CameraFollow.h"
#include "shop/sales/CashRegister.h"
#include "shop/sales/CustomerManager.h"
#include "shop/presentation/ItemPanel.h"
#include "shop/money/MoneySystem.h"
#include "shop/tools/MoveOnSurface.h"
#include "shop/onboarding/OnboardingManager.h"
#include "shop/player/PlayerController.h"
#include "shop/stack/PoolingSystem.h"
#include "shop/stack/StackSystem.h"
#include "shop/sales/StandsController.h"

platform::Ref<GameManager> GameManager::Instance;

void GameManager::Awake() {
    platform::PublisherService::Get().Start();
    platform::Application::vSyncCount = 0;
    platform::Application::targetFrameRate = 60;
    // The setup above also runs for a duplicate; only the claim on Instance is guarded. The return
    // keeps the component being destroyed from replacing the hub that others already use.
    if (Instance && Instance.get() != this) {
        world().Destroy(*this);
        return;
    }
    Instance = this;
}

// A reference added to the class needs a Field line here too, or the scene cannot set it and users
// of the hub find it null.
void GameManager::Declare(platform::Declaration<GameManager>& d) {
    d.Field("onboardingManager", &GameManager::onboardingManager)
        .Field("stackSystem", &GameManager::stackSystem)
        .Field("moneySystem", &GameManager::moneySystem)
        .Field("cameraFollow", &GameManager::cameraFollow)
        .Field("playerController", &GameManager::playerController)
        .Field("moveOnSurface", &GameManager::moveOnSurface)
        .Field("poolingSystem", &GameManager::poolingSystem)
        .Field("standsController", &GameManager::standsController)
        .Field("customerManager", &GameManager::customerManager)
        .Field("cashRegister", &GameManager::cashRegister)
        .Field("itemPanel", &GameManager::itemPanel);
}
