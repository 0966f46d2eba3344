#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
template <class T>
class Declaration;
}  // namespace platform

class OnboardingManager;
class StackSystem;
class MoneySystem;
class CameraFollow;
class PlayerController;
class MoveOnSurface;
class PoolingSystem;
class StandsController;
class CustomerManager;
class CashRegister;
class ItemPanel;

// The shop's hub: every component reaches the others through Instance. The references are
// set in the scene; the hub reads none of them. Include a class's own header to use it.
class GameManager : public platform::Behaviour {
public:
    static platform::Ref<GameManager> Instance;  // the first one created

    platform::Ref<OnboardingManager> onboardingManager;
    platform::Ref<StackSystem> stackSystem;
    platform::Ref<MoneySystem> moneySystem;
    platform::Ref<CameraFollow> cameraFollow;
    platform::Ref<PlayerController> playerController;
    platform::Ref<MoveOnSurface> moveOnSurface;
    platform::Ref<PoolingSystem> poolingSystem;
    platform::Ref<StandsController> standsController;
    platform::Ref<CustomerManager> customerManager;
    platform::Ref<CashRegister> cashRegister;
    platform::Ref<ItemPanel> itemPanel;

    static void Declare(platform::Declaration<GameManager>& d);

    // Starts the publisher's service and sets the frame pacing, then becomes the hub, or
    // removes itself when there already is one.
    void Awake() override;
};
