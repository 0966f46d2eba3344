/*
 * Runs the machine's cycle: a pack from the player goes onto a shelf cell, CheckProduce starts a
 * cycle, UnloadWoolPack pops a pack and flies it in, PackInside gives it back to the pool and
 * triggers the animation, and EndProduce has the storage make a garment and chains the next cycle.
 * isProduce spans the whole cycle, while feeding_ and animating_ mark its two halves. The storage
 * calls CheckProduce when a garment leaves it, which restarts a machine that stopped for lack of
 * room.
 */
#include "shop/production/ClothesProducer.h"

#include <algorithm>

#include "platform/animation/Animator.h"
#include "platform/content/Declaration.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Collider.h"
#include "shop/production/ClothesProducerStorage.h"
#include "shop/station/Data.h"
#include "shop/GameManager.h"
#include "shop/grid/GridSystem.h"
#include "shop/stack/LerpObject.h"
#include "shop/stack/PoolingSystem.h"
#include "shop/stack/StackSystem.h"
#include "shop/sheep/WoolPack.h"

using platform::SceneObject;
using platform::Vector3;

namespace {

constexpr const char* kWoolCount = "woolCount";
// This file only reads the flag; ClothesProducerStorage.cpp writes it with its own copy of the
// string, so the two must stay equal.
constexpr const char* kOnboarding = "onboardingCompleted";
constexpr const char* kFirstPack = "firstWoolPackLoaded";
constexpr float kShelfSeconds = 0.3f;
constexpr float kFeedSeconds = 0.3f;

}  // namespace

void ClothesProducer::Prepare() {
    if (GridSystem* grid = gridSystem.get()) grid->CreateGrid();
}

void ClothesProducer::Restore(const Data* saved) {
    GridSystem* grid = gridSystem.get();
    int inside = 0;
    if (saved) {
        const int shelf = grid ? std::min(capacity, grid->CellCount()) : 0;
        // The upper bound is one above the shelf because the saved number includes the pack in the
        // machine: with a shelf of 10, a count of 11 means ten packs on cells and one inside.
        if (auto count = saved->GetCount(kWoolCount, 0, shelf + 1)) {
            PoolingSystem* pool = GameManager::Instance ? GameManager::Instance->poolingSystem.get() : nullptr;
            // Without a grid, shelf is 0 and the loop does not run, so grid needs no test inside
            // it.
            for (int i = 0; i < std::min(*count, shelf) && pool; ++i) {
                StackableObject* pack = pool->PopObject(StackType::WoolPack);
                if (!pack) break;
                SceneObject* cell = grid->GetTransform(true);
                pack->DeActivate();
                pack->transform().SetParent(&cell->transform(), true);
                pack->transform().SetLocalScale(pack->defaultScale);
                pack->transform().SetLocalRotation(platform::Quaternion::identity);
                pack->transform().SetLocalPosition(Vector3::zero);
                stack.Push(pack);
            }
            // Counted from the stack, not from the saved number, so a pool that gave out midway
            // leaves no phantom packs.
            currentCapacity = stack.Count();
            inside = *count - shelf > 0 ? 1 : 0;  // a full shelf and a pack that was in the machine
        }
        if (saved->GetFlag(kOnboarding)) {
            onboardingCompletedEvent.Invoke();
            onboardingCompleted = true;
        }
        // Only the flag comes back; unlike the onboarding event above, the first-pack event is not
        // raised again.
        if (saved->GetFlag(kFirstPack)) firstWoolPackLoaded = true;
    }
    ClothesProducerStorage* storage = clothesProducerStorage.get();
    // The output shelf has to be rebuilt before HasRoom and CheckProduce look at how full it is.
    if (storage) storage->Activate();
    if (inside > 0) {
        if (storage && storage->HasRoom()) {
            // PackInside does not raise isProduce itself, so it is set here. No object exists for
            // the pack inside, hence the null: only the animation runs.
            isProduce = true;
            PackInside(nullptr);
        } else {
            platform::Log::Warning("ClothesProducer: \"" + saved->dataName +
                                   "\" counts a pack in the machine but the output shelf is full; it is dropped");
        }
    }
    CheckProduce();
}

void ClothesProducer::OnTriggerStay(platform::Collider& other) {
    if (!activated() || currentCapacity >= capacity || !other.CompareTag("Player")) return;
    GameManager* hub = GameManager::Instance.get();
    StackSystem* carried = hub ? hub->stackSystem.get() : nullptr;
    GridSystem* grid = gridSystem.get();
    // The free cell is checked before the pack leaves the player, because LoadWoolPack counts a
    // pack even when it gets no cell. Each call moves at most one pack.
    if (!carried || !carried->stackActive || carried->currentCapacity <= 0 || !carried->Contains(StackType::WoolPack) ||
        !grid || !grid->CheckCapactiy()) {
        return;
    }
    if (auto* pack = dynamic_cast<WoolPack*>(carried->UnloadObject(StackType::WoolPack))) LoadWoolPack(*pack);
}

void ClothesProducer::LoadWoolPack(WoolPack& woolPack) {
    woolPackLoaded.Invoke();
    ++currentCapacity;
    stack.Push(&woolPack);
    SceneObject* cell = gridSystem ? gridSystem->GetTransform(true) : nullptr;
    woolPack.DeActivate();
    // Saving before CheckProduce is enough: starting a cycle moves one from currentCapacity to
    // isProduce, so 3 + 0 becomes 2 + 1 and the sum stays 3.
    SaveWoolCount();
    if (cell) {
        woolPack.transform().SetParent(&cell->transform(), true);
        if (LerpObject* flight = woolPack.lerpObject.get()) {
            flight->Lerp(woolPack.gameObject(), *cell, woolPack.defaultScale, kShelfSeconds);
        } else {
            woolPack.transform().SetLocalPosition(Vector3::zero);
        }
    }
    CheckProduce();
}

bool ClothesProducer::CanStart() const {
    const ClothesProducerStorage* storage = clothesProducerStorage.get();
    return currentCapacity > 0 && storage && storage->HasRoom();
}

void ClothesProducer::CheckProduce() {
    if (isProduce || !CanStart()) return;
    isProduce = true;
    UnloadWoolPack();
}

void ClothesProducer::UnloadWoolPack() {
    if (feeding_ || animating_) return;  // one cycle at a time
    if (stack.Empty()) {
        // Lowers the flag that CheckProduce or EndProduce has just raised; left up, it would make
        // CheckProduce refuse every later start.
        isProduce = false;
        return;
    }
    isProduce = true;
    if (!firstWoolPackLoaded) {
        firstWoolPackLoaded = true;
        if (Data* file = data.get()) file->SetFlag(kFirstPack);
        firstWoolPackLoadedEvent.Invoke();
    }
    StackableObject* pack = stack.Pop().get();
    --currentCapacity;
    // Each pop is paired with one StepBack, as each push is with one GetTransform(true), so the
    // grid keeps pace with the number of packs.
    if (GridSystem* grid = gridSystem.get()) grid->StepBack();
    // "woolCount" stays as it is: the pack still counts until its garment is made.
    if (!pack) {
        // The entry was on the shelf but its object is gone; the cycle goes on without it and
        // still yields a garment.
        PackInside(nullptr);
        return;
    }
    LerpObject* flight = pack->lerpObject.get();
    SceneObject* target = woolLerpTransform.get();
    if (!flight || !target) {
        PackInside(pack);
        return;
    }
    feeding_ = true;
    // Both objects are held as Refs and looked up again on landing, since either may be destroyed
    // during the flight; PackInside accepts a null pack. The listener is added before the flight
    // starts so that its end cannot be missed.
    flight->endEvent.AddListener([machine = platform::Ref<ClothesProducer>(this), fed = platform::Ref<StackableObject>(pack)] {
        if (ClothesProducer* self = machine.get()) self->PackInside(fed.get());
    });
    flight->Lerp(pack->gameObject(), *target, pack->defaultScale, kFeedSeconds);
}

void ClothesProducer::PackInside(StackableObject* pack) {
    feeding_ = false;
    if (pack) {
        if (PoolingSystem* pool = GameManager::Instance ? GameManager::Instance->poolingSystem.get() : nullptr) {
            pool->PushObject(*pack);
        }
    }
    // Must be set before the trigger or the direct EndProduce call below, because EndProduce
    // returns at once while it is false.
    animating_ = true;
    if (platform::Animator* animator = anim.get()) {
        animator->SetTrigger("Produce");
    } else {
        platform::Log::Warning("ClothesProducer: no animator; the garment is made at once");
        EndProduce();
    }
}

void ClothesProducer::EndProduce() {
    if (!animating_) return;
    animating_ = false;
    clothesCreated.Invoke();
    ClothesProducerStorage* storage = clothesProducerStorage.get();
    if (storage) storage->CreateClothes();
    // Cleared only after the garment is on the output shelf, so the CanStart check that follows
    // already counts it.
    isProduce = false;
    if (CanStart()) {
        isProduce = true;
        UnloadWoolPack();
    }
    // Written last, once the next cycle has started or not. With 3 packs on the shelf and one
    // inside, 4 was saved; now it is 2 + 1 = 3, or 3 + 0 = 3 when the output shelf is full.
    SaveWoolCount();
}

void ClothesProducer::SaveWoolCount() {
    if (Data* file = data.get()) file->SetCount(kWoolCount, SavedWoolCount());
}

void ClothesProducer::Declare(platform::Declaration<ClothesProducer>& d) {
    d.Inherit<DataUnit>();
    d.Field("anim", &ClothesProducer::anim)
        .Field("clothesType", &ClothesProducer::clothesType)
        .Field("capacity", &ClothesProducer::capacity)
        .Field("gridSystem", &ClothesProducer::gridSystem)
        .Field("clothesProducerStorage", &ClothesProducer::clothesProducerStorage)
        .Field("woolLerpTransform", &ClothesProducer::woolLerpTransform)
        .Field("clothesLerpTransform", &ClothesProducer::clothesLerpTransform)
        .Field("onboardingCompletedEvent", &ClothesProducer::onboardingCompletedEvent)
        .Field("firstWoolPackLoadedEvent", &ClothesProducer::firstWoolPackLoadedEvent)
        .Field("woolPackLoaded", &ClothesProducer::woolPackLoaded)
        .Field("clothesCreated", &ClothesProducer::clothesCreated);
    d.Operation("EndProduce", &ClothesProducer::EndProduce).Operation("CheckProduce", &ClothesProducer::CheckProduce);
}
