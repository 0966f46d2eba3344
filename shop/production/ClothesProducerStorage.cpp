/*
 * Keeps finished garments between the machine and the player. CreateClothes takes one from the
 * pool, gives it a cell and saves the count; OnTriggerStay hands garments to the player's stack
 * through UnloadClothes, one per call. Machine and shelf call each other: the machine asks HasRoom
 * before a cycle and calls CreateClothes at its end, and UnloadClothes calls CheckProduce once
 * space is free. The stack, currentCapacity and the grid's position must change together.
 */
#include "shop/production/ClothesProducerStorage.h"

#include <algorithm>

#include "platform/content/Declaration.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "shop/production/Clothes.h"
#include "shop/production/ClothesProducer.h"
#include "shop/station/Data.h"
#include "shop/GameManager.h"
#include "shop/grid/GridSystem.h"
#include "shop/stack/LerpObject.h"
#include "shop/stack/PoolingSystem.h"
#include "shop/stack/StackSystem.h"

using platform::SceneObject;
using platform::Vector3;

namespace {

constexpr const char* kClothesCount = "clothesCount";
constexpr const char* kOnboarding = "onboardingCompleted";
constexpr float kShelfSeconds = 0.7f;

PoolingSystem* Pool() {
    GameManager* hub = GameManager::Instance.get();
    return hub ? hub->poolingSystem.get() : nullptr;
}

// Undoes the folded look that UnloadClothes gives, should a reused garment still wear it; an
// object that is not Clothes is left unchanged.
void ShowDefault(StackableObject& garment) {
    if (auto* clothes = dynamic_cast<Clothes*>(&garment)) clothes->SetDefault();
}

}  // namespace

void ClothesProducerStorage::Prepare() {
    if (GridSystem* grid = gridSystem.get()) grid->CreateGrid();
}

void ClothesProducerStorage::Restore(const Data* saved) {
    GridSystem* grid = gridSystem.get();
    ClothesProducer* machine = clothesProducer.get();
    if (!saved) return;
    // The smaller limit wins, so a capacity of 10 with 8 cells allows 8 and no garment is restored
    // without a cell. With no grid the room is 0.
    const int room = grid ? std::min(capacity, grid->CellCount()) : 0;
    auto count = saved->GetCount(kClothesCount, 0, room);
    if (!count) return;
    PoolingSystem* pool = Pool();
    // A count of 0 needs neither machine nor pool, so only a positive one is reported as an error.
    if (*count > 0 && (!machine || !pool)) {
        platform::Log::Error("ClothesProducerStorage: no machine or pool to restore \"" + saved->dataName + "\"");
        return;
    }
    for (int i = 0; i < *count; ++i) {
        StackableObject* garment = pool->PopObject(machine->clothesType);
        if (!garment) break;
        SceneObject* cell = grid->GetTransform(true);
        ShowDefault(*garment);
        garment->DeActivate();
        garment->transform().SetParent(&cell->transform(), true);
        garment->transform().SetLocalPosition(Vector3::zero);
        stack.Push(garment);
    }
    currentCapacity = stack.Count();
}

bool ClothesProducerStorage::HasRoom() const {
    const GridSystem* grid = gridSystem.get();
    return currentCapacity < capacity && grid && grid->CheckCapactiy();
}

void ClothesProducerStorage::CreateClothes() {
    ClothesProducer* machine = clothesProducer.get();
    PoolingSystem* pool = Pool();
    StackableObject* garment = machine && pool ? pool->PopObject(machine->clothesType) : nullptr;
    // Nothing has been pushed or counted yet, so a failure here leaves the shelf and its saved
    // count as they were.
    if (!garment) {
        platform::Log::Error("ClothesProducerStorage: no garment could be made for \"" +
                             (data ? data->dataName : gameObject().name) + "\"");
        return;
    }
    ShowDefault(*garment);
    SceneObject* start = machine->clothesLerpTransform.get();
    if (start) {
        // The garment is put at the machine's point before it gets its cell as parent, so the
        // flight to the shelf begins there.
        garment->transform().SetParent(&start->transform(), true);
        garment->transform().SetLocalPosition(Vector3::zero);
    }
    stack.Push(garment);
    // The machine starts a cycle only with a free cell, so the fallback is for a shelf shrunk by hand.
    SceneObject* cell = gridSystem ? gridSystem->GetTransform(true) : nullptr;
    if (!cell) cell = start ? start : &gameObject();
    ++currentCapacity;
    // Set at once and not on landing, so a garment still in flight is already counted.
    if (Data* file = data.get()) file->SetCount(kClothesCount, currentCapacity);
    garment->DeActivate();
    garment->transform().SetParent(&cell->transform(), true);
    if (LerpObject* flight = garment->lerpObject.get()) {
        flight->Lerp(garment->gameObject(), *cell, garment->defaultScale, kShelfSeconds);
    } else {
        garment->transform().SetLocalPosition(Vector3::zero);
    }
}

StackableObject* ClothesProducerStorage::UnloadClothes() {
    if (stack.Empty()) return nullptr;
    ClothesProducer* machine = clothesProducer.get();
    if (machine && !machine->onboardingCompleted) {
        machine->onboardingCompleted = true;
        // The flag goes into the machine's data, not this shelf's, because
        // ClothesProducer::Restore is what reads it. It is set before the event, so listeners
        // already see onboarding as completed.
        if (Data* file = machine->data.get()) file->SetFlag(kOnboarding);
        machine->onboardingCompletedEvent.Invoke();
    }
    StackableObject* garment = stack.Pop().get();
    // The cast gives null for a destroyed garment too; the cell and the count are still released
    // below, and the caller gets null.
    if (auto* clothes = dynamic_cast<Clothes*>(garment)) clothes->SetStack();
    if (GridSystem* grid = gridSystem.get()) grid->StepBack();
    --currentCapacity;
    if (Data* file = data.get()) file->SetCount(kClothesCount, currentCapacity);
    // Has to follow StepBack and the decrement, because CheckProduce asks HasRoom, which reads
    // both. Going from 10 of 10 to 9 is what lets a waiting machine start again.
    if (machine) machine->CheckProduce();
    return garment;
}

void ClothesProducerStorage::OnTriggerStay(platform::Collider& other) {
    if (!activated() || currentCapacity <= 0 || !other.CompareTag("Player")) return;
    GameManager* hub = GameManager::Instance.get();
    StackSystem* carried = hub ? hub->stackSystem.get() : nullptr;
    // The player's stack is checked in full before UnloadClothes, which takes the garment off the
    // shelf and lowers the saved count with no way back.
    if (!carried || !carried->stackActive || carried->currentCapacity >= carried->capacity || !carried->restored() ||
        !carried->gridSystem || !carried->gridSystem->CheckCapactiy()) {
        return;
    }
    if (StackableObject* garment = UnloadClothes()) carried->LoadObject(*garment);
}

void ClothesProducerStorage::Declare(platform::Declaration<ClothesProducerStorage>& d) {
    d.Inherit<DataUnit>();
    // currentCapacity and stack are not declared: Restore rebuilds both from the saved count.
    d.Field("clothesProducer", &ClothesProducerStorage::clothesProducer)
        .Field("capacity", &ClothesProducerStorage::capacity)
        .Field("gridSystem", &ClothesProducerStorage::gridSystem);
}
