#pragma once
#include "platform/core/EventList.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector3.h"
#include "platform/physics/ContactHandlers.h"
#include "shop/stack/CustomStack.h"
#include "shop/station/DataUnit.h"

namespace platform {
template <class T>
class Declaration;
class SceneObject;
}  // namespace platform

class Data;
class GridSystem;
class LerpMoney;

// The station where customers leave money packs. The player standing in its trigger volume
// collects them all: their coins are credited at once, and the packs fly to the camera's
// collection point one every 0.075 s.
class CashRegister : public DataUnit, public platform::ITriggerHandler {
public:
    static constexpr int kCoinsPerPack = 10;

    platform::Ref<platform::SceneObject> paymentPoint;  // where customers stand to pay; set in the scene file
    platform::Ref<GridSystem> gridSystem;                // cells for the packs
    int currentCapacity = 0;          // packs lying on the register; saved as "moneyCount"
    CustomStack<LerpMoney> stack;     // the packs, in the order they arrived
    bool onboardingCompleted = false; // saved as "onboardingCompleted"
    platform::EventList<> onboardingCompletedEvent;  // the first customer's first pack
    bool lerpActive = false;          // a collection is running

    static void Declare(platform::Declaration<CashRegister>& d);

    // A customer leaves one pack, made at the position, that flies to the next cell. Packs
    // beyond the cells share the last cell.
    void DepositMoneyPack(const platform::Vector3& position);
    void CollectMoney();

    void OnTriggerStay(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

protected:
    void Prepare() override;
    void Restore(const Data* saved) override;

private:
    platform::Routine LerpCameraCollectTransform(platform::Ref<LerpMoney> money, float duration);
    platform::Routine Delay(float duration);
    platform::SceneObject* NextCell();
};
