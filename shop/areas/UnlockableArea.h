#pragma once
#include "platform/core/EventList.h"
#include "platform/core/Ref.h"
#include "platform/physics/ContactHandlers.h"
#include "shop/station/DataUnit.h"

namespace platform {
template <class T>
class Declaration;
class Animator;
class SceneObject;
class Text;
}  // namespace platform

class Data;
class LerpMoney;

// A part of the farm bought with coins: while the player stands in its trigger volume, coins
// fly one at a time from the player's hat into the area, each taking up to 5 coins of the
// balance and crediting the area what it took. Paid in full, the area hides itself and invokes
// onCompletedEvents, again at every restore.
class UnlockableArea : public DataUnit, public platform::ITriggerHandler {
public:
    static constexpr int kCoinValue = 5;

    platform::Ref<platform::Animator> animator;  // bool "Interact" while the player is inside
    int requiredPrice = 0;                       // set in the scene file
    int currentPrice = 0;                        // saved as "currentPrice"
    platform::Ref<platform::SceneObject> unlockCanvas;  // the price sign
    platform::Ref<platform::Text> unlockPrice;          // the amount still to pay
    bool isUnlocked = false;
    platform::EventList<> onCompletedEvents;  // bound to what the area unlocks
    bool lerpActive = false;                  // a coin is flying in

    static void Declare(platform::Declaration<UnlockableArea>& d);

    // Takes one coin from the balance and flies it from start to finish, unless one is flying
    // or the balance is empty. Answers whether a coin left.
    bool CreateAndLerpMoney(platform::SceneObject& startTransform, platform::SceneObject& finishTransform);
    // Adds value to the paid amount, saves it and shows the area again (scene bindings).
    void SetCurrentPrice(int value);
    // Reads the paid amount from the file and shows the area as locked or bought.
    void Refresh();

    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerStay(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

protected:
    void Restore(const Data* saved) override;

private:
    // Shows the area as locked or bought; paidSome: the file holds a paid amount (without a
    // file: something was paid in this run).
    void Show(bool paidSome);
    void Credit(int coins);

    platform::Ref<LerpMoney> flyingCoin_;
    bool warnedNoTemplate_ = false;
};
