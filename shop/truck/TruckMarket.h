#pragma once
#include <vector>

#include "platform/core/EventList.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/physics/ContactHandlers.h"
#include "shop/stack/CustomStack.h"
#include "shop/station/DataUnit.h"
#include "shop/truck/TruckState.h"

namespace platform {
template <class T>
class Declaration;
class Animator;
class NavMeshAgent;
class SceneObject;
class Text;
}  // namespace platform

class Data;
class GridSystem;
class LerpMoney;
class StackableObject;
class WoolPack;

// The wool truck: the player loads wool packs onto its bed; a full truck sends its worker to
// pay ten money packs of 50 coins, drives off, is emptied 10 s later and is back 10 s after
// that. The sale is recorded when the payment starts (the load is written off and the coins
// are credited at once, shown as the packs land), so a restart never pays a trip twice.
class TruckMarket : public DataUnit, public platform::ITriggerHandler {
public:
    static constexpr int kPayoutPacks = 10;
    static constexpr int kCoinsPerPack = 50;

    platform::Ref<platform::Animator> truckAnimator;   // trigger "activate" drives off
    platform::Ref<platform::Animator> workerAnimator;  // "Walking", "IdleBlendValue"; its object is the worker
    platform::Ref<platform::NavMeshAgent> workerAgent;
    CustomStack<StackableObject> stack;  // the packs on the bed
    platform::Ref<GridSystem> gridSystem;  // needs at least capacity cells
    int capacity = 10;                     // set in the scene file
    int currentCapacity = 0;               // saved as "woolPackCount"
    platform::Ref<platform::SceneObject> moneyPoint;
    platform::Ref<platform::SceneObject> exhaustParticle;  // shown while the truck is away
    platform::EventList<> onboardingCompletedEvent;        // after the first departure, and at restore
    bool onboardingCompleted = false;                      // saved as "onboardingCompleted"
    platform::Ref<platform::Text> capacityText;            // "3/10"
    bool active = false;  // a trip runs: the worker's round, the drive and the wait for the return
    TruckState truckState = TruckState::WorkerMoveCashPoint;
    platform::Ref<platform::SceneObject> workerCashPoint;
    platform::Ref<platform::SceneObject> workerDoorPoint;
    platform::Ref<platform::SceneObject> workerDefaultPoint;
    std::vector<platform::Ref<LerpMoney>> moneys;  // thrown, not yet sent to the collection point

    static void Declare(platform::Declaration<TruckMarket>& d);

    // Whether a pack may be put on the bed now: restored, not full and not away on a trip.
    bool CanLoad() const { return activated() && !active && currentCapacity < capacity; }
    // Puts a pack from the player on the bed; the caller has tested CanLoad.
    void LoadWoolPack(WoolPack& woolPack);
    void UnloadWoolPack();
    // A full truck starts its trip.
    void CheckCapacity();
    // Starts the trip whatever the load; nothing while a trip runs (scene bindings).
    void TruckGo();
    // Throws moneyCount packs of 50 coins from moneyPoint, 0.05 s apart, and sends them to the
    // camera's collection point 2 s after the last; the coins are credited at this call.
    void CreateMoneyPack(int moneyCount);

    void Update() override;
    void OnTriggerStay(platform::Collider& other) override;

protected:
    void Prepare() override;
    void Restore(const Data* saved) override;

private:
    void LoadPack(StackableObject& pack);
    void ShowCapacity();
    void Depart();
    platform::SceneObject* Worker() const;
    platform::SceneObject* NextCell();

    platform::Routine WorkerPayment();
    platform::Routine Delay();
    platform::Routine CreateMoneyPackRoutine(float duration, platform::Ref<LerpMoney> money);
    platform::Routine MoneyDelay(float duration, int count);
};
