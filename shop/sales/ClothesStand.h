#pragma once
#include "platform/core/EventList.h"
#include "platform/core/Ref.h"
#include "platform/physics/ContactHandlers.h"
#include "shop/stack/CustomStack.h"
#include "shop/station/DataUnit.h"
#include "shop/stack/StackType.h"

namespace platform {
template <class T>
class Declaration;
class SceneObject;
}  // namespace platform

class Clothes;
class Customer;
class Data;
class GridSystem;
class StackableObject;

enum class StandStatus { Available = 0, Busy = 1 };

// A stand selling garments of one type. The player stocks it from the carried stack; one
// customer at a time is sent to it and takes one garment.
class ClothesStand : public DataUnit, public platform::ITriggerHandler {
public:
    StandStatus standStatus = StandStatus::Available;  // whether a customer may be sent here
    StackType clothesType = StackType::TShirt;         // set in the scene file
    int productCapacity = 4;                           // set in the scene file
    platform::Ref<Customer> currentCustomer;           // sent here and not yet served
    platform::EventList<> onboardingCompletedEvent;    // first stocked, or at restore when saved
    bool onboardingCompleted = false;
    platform::EventList<> clothesLoaded;    // each garment the player puts on
    platform::EventList<> clothesUnloaded;  // each garment a customer takes
    platform::Ref<platform::SceneObject> customerTargetPosition;  // where a customer is served; set in the scene file
    CustomStack<StackableObject> stack;     // last placed on top
    platform::Ref<GridSystem> gridSystem;   // at least productCapacity cells

    static void Declare(platform::Declaration<ClothesStand>& d);

    int CurrentProductCapacity() const { return currentProductCapacity_; }
    // Stores the count and applies the status rule: empty makes the stand Busy; otherwise it is
    // Available unless a customer is on the way.
    void SetCurrentProductCapacity(int value);

    // Puts a garment from the player on the stand.
    void LoadClothes(Clothes& clothes);
    // A customer takes the top garment; it shrinks into lerpTransform and returns to the pool.
    // Answers whether there was one.
    bool ConsumeProduct(platform::SceneObject& lerpTransform);

    void OnTriggerStay(platform::Collider& other) override;

protected:
    void Prepare() override;
    void Restore(const Data* saved) override;

private:
    int currentProductCapacity_ = 0;  // saved as "productCount"
};
