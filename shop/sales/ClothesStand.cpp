/*
 * Keeps a stand's stack, count, grid cells and saved number in step while the player stocks it and
 * customers empty it. Restore refills the stack from the pool and then puts the stand on the
 * controller's list, from which customers are sent. After that, OnTriggerStay feeds garments in
 * through LoadClothes and a customer's order takes them out through ConsumeProduct. Count changes
 * go through SetCurrentProductCapacity, which also settles whether another customer may come.
 * Restore uses the cells that Prepare creates, so Prepare has to run first.
 */
#include "shop/sales/ClothesStand.h"

#include <algorithm>

#include "platform/content/Declaration.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Collider.h"
#include "shop/production/Clothes.h"
#include "shop/sales/Customer.h"
#include "shop/station/Data.h"
#include "shop/GameManager.h"
#include "shop/grid/GridSystem.h"
#include "shop/stack/LerpObject.h"
#include "shop/stack/PoolingSystem.h"
#include "shop/stack/StackSystem.h"
#include "shop/sales/StandsController.h"

using platform::SceneObject;
using platform::Vector3;

namespace {

constexpr const char* kProductCount = "productCount";
constexpr const char* kOnboarding = "onboardingCompleted";
constexpr float kStockSeconds = 0.35f;
constexpr float kServeSeconds = 0.3f;

// Looked up at each use instead of being kept; null when the hub or its pool is missing, so
// callers check it.
PoolingSystem* Pool() {
    GameManager* hub = GameManager::Instance.get();
    return hub ? hub->poolingSystem.get() : nullptr;
}

}  // namespace

void ClothesStand::SetCurrentProductCapacity(int value) {
    currentProductCapacity_ = value;
    // An empty stand is Busy even with nobody on the way. With stock and a customer set, the
    // status is left as it was: going from 1 to 2 garments while someone walks here keeps the Busy
    // set by Customer::Activate.
    if (value <= 0) {
        standStatus = StandStatus::Busy;
    } else if (!currentCustomer) {
        standStatus = StandStatus::Available;
    }
}

void ClothesStand::Prepare() {
    if (GridSystem* grid = gridSystem.get()) grid->CreateGrid();
}

void ClothesStand::Restore(const Data* saved) {
    GridSystem* grid = gridSystem.get();
    if (saved) {
        // The upper bound for the saved count is the smaller of limit and cells: productCapacity 4
        // with 3 cells gives 3. Without a grid it is 0, and the loop below uses grid unchecked on
        // the strength of that.
        const int room = grid ? std::min(productCapacity, grid->CellCount()) : 0;
        if (auto count = saved->GetCount(kProductCount, 0, room)) {
            PoolingSystem* pool = Pool();
            for (int i = 0; i < *count && pool; ++i) {
                StackableObject* garment = pool->PopObject(clothesType);
                if (!garment) break;
                // Taken only once there is a garment to put in it, so a pool that runs out leaves
                // no cell reserved for nothing.
                SceneObject* cell = grid->GetTransform(true);
                if (auto* clothes = dynamic_cast<Clothes*>(garment)) clothes->SetDefault();
                garment->DeActivate();
                garment->transform().SetParent(&cell->transform(), true);
                garment->transform().SetLocalRotation(platform::Quaternion::identity);
                garment->transform().SetLocalPosition(Vector3::zero);
                stack.Push(garment);
            }
            // Counts what was really placed: with 4 saved and 3 garments from the pool, the stand
            // holds 3.
            SetCurrentProductCapacity(stack.Count());
        }
        if (saved->GetFlag(kOnboarding)) {
            onboardingCompletedEvent.Invoke();
            onboardingCompleted = true;
        }
    }
    GameManager* hub = GameManager::Instance.get();
    // Done with or without saved data, since the controller picks only from this list.
    if (StandsController* stands = hub ? hub->standsController.get() : nullptr) {
        stands->activeClothesStands.emplace_back(this);
    } else {
        platform::Log::Warning("ClothesStand: no stands controller; " + gameObject().name + " gets no customers");
    }
}

void ClothesStand::OnTriggerStay(platform::Collider& other) {
    if (!activated() || currentProductCapacity_ >= productCapacity || !other.CompareTag("Player")) return;
    GameManager* hub = GameManager::Instance.get();
    StackSystem* carried = hub ? hub->stackSystem.get() : nullptr;
    GridSystem* grid = gridSystem.get();
    // Everything is checked before UnloadObject, because a garment taken off the carried stack is
    // not put back here.
    if (!carried || !carried->stackActive || carried->currentCapacity <= 0 || !carried->Contains(clothesType) ||
        !grid || !grid->CheckCapactiy()) {
        return;
    }
    if (auto* garment = dynamic_cast<Clothes*>(carried->UnloadObject(clothesType))) LoadClothes(*garment);
}

void ClothesStand::LoadClothes(Clothes& clothes) {
    if (!onboardingCompleted) {
        // Set before the event runs, so a listener that leads back here cannot fire it twice; the
        // saved flag lets Restore repeat the event.
        onboardingCompleted = true;
        if (Data* file = data.get()) file->SetFlag(kOnboarding);
        onboardingCompletedEvent.Invoke();
    }
    // Listeners still see the count from before this garment.
    clothesLoaded.Invoke();
    SetCurrentProductCapacity(currentProductCapacity_ + 1);
    stack.Push(&clothes);
    SceneObject* cell = gridSystem ? gridSystem->GetTransform(true) : nullptr;
    clothes.SetDefault();
    clothes.DeActivate();
    if (Data* file = data.get()) file->SetCount(kProductCount, currentProductCapacity_);
    if (!cell) return;
    clothes.transform().SetParent(&cell->transform(), true);
    if (LerpObject* flight = clothes.lerpObject.get()) {
        flight->Lerp(clothes.gameObject(), *cell, clothes.defaultScale, kStockSeconds);
    } else {
        clothes.transform().SetLocalPosition(Vector3::zero);
    }
}

bool ClothesStand::ConsumeProduct(SceneObject& lerpTransform) {
    if (stack.Empty()) return false;
    clothesUnloaded.Invoke();
    StackableObject* garment = stack.Pop().get();
    // Must come before the count changes, because the status rule leaves a stand with a customer
    // as it is. Going from 3 to 2 now makes it Available; going from 1 to 0 makes it Busy until it
    // is stocked again.
    currentCustomer = nullptr;
    SetCurrentProductCapacity(currentProductCapacity_ - 1);
    // The top garment was placed last, so the cell given back is the one it stood in.
    if (GridSystem* grid = gridSystem.get()) grid->StepBack();
    if (Data* file = data.get()) file->SetCount(kProductCount, currentProductCapacity_);
    // The garment may be gone although its entry was stacked; count and cell are released all the
    // same, and the customer counts as served.
    if (!garment) return true;
    PoolingSystem* pool = Pool();
    LerpObject* flight = garment->lerpObject.get();
    if (!flight) {
        if (pool) pool->PushObject(*garment);
        return true;
    }
    // Pooling waits for the end of the flight. The listener holds Refs, so a pool or garment that
    // disappears meanwhile is skipped.
    flight->endEvent.AddListener([pooled = platform::Ref<PoolingSystem>(pool), item = platform::Ref<StackableObject>(garment)] {
        if (pooled && item) pooled->PushObject(*item);
    });
    flight->Lerp(garment->gameObject(), lerpTransform, Vector3::zero, kServeSeconds);
    return true;
}

void ClothesStand::Declare(platform::Declaration<ClothesStand>& d) {
    d.Inherit<DataUnit>();
    d.Field("clothesType", &ClothesStand::clothesType)
        .Field("productCapacity", &ClothesStand::productCapacity)
        .Field("onboardingCompletedEvent", &ClothesStand::onboardingCompletedEvent)
        .Field("clothesLoaded", &ClothesStand::clothesLoaded)
        .Field("clothesUnloaded", &ClothesStand::clothesUnloaded)
        .Field("customerTargetPosition", &ClothesStand::customerTargetPosition)
        .Field("gridSystem", &ClothesStand::gridSystem);
}
