/*
 * Loads the player's wool packs onto a truck and, once it is full, runs a sale trip: the worker
 * walks to the cash point, the payout is made, the worker walks to the door, and the truck leaves,
 * is emptied and becomes ready again. Update drives the walking, while the routines WorkerPayment
 * and Delay carry truckState through the timed parts. The flag active marks a running trip and
 * keeps a second from starting. The pack count lives in currentCapacity, the stack and the
 * station's file, which the loading and unloading methods change together.
 */
#include "shop/truck/TruckMarket.h"

#include <algorithm>
#include <string>

#include "platform/animation/Animator.h"
#include "platform/content/Declaration.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/math/Quaternion.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Text.h"
#include "shop/camera/CameraFollow.h"
#include "shop/station/Data.h"
#include "shop/GameManager.h"
#include "shop/grid/GridSystem.h"
#include "shop/money/LerpMoney.h"
#include "shop/stack/LerpObject.h"
#include "shop/money/MoneySystem.h"
#include "shop/stack/PoolingSystem.h"
#include "shop/stack/StackSystem.h"
#include "shop/sheep/WoolPack.h"

using platform::Log;
using platform::SceneObject;
using platform::Vector3;

namespace {

// Restore and the code that writes the file must use the same keys, or a saved load is not found
// again.
constexpr const char* kWoolPackCount = "woolPackCount";
constexpr const char* kOnboarding = "onboardingCompleted";
constexpr float kLoadSeconds = 0.3f;
constexpr float kArriveDistance = 0.4f;
constexpr float kPaySeconds = 1.0f;
constexpr float kThrowSpacing = 0.05f;
constexpr float kCollectWait = 2.0f;
constexpr float kCollectSpacing = 0.075f;
constexpr float kCollectSeconds = 0.75f;
constexpr float kCollectScale = 0.85f;
constexpr float kEmptySeconds = 10.0f;
constexpr float kReturnSeconds = 10.0f;

GameManager* Hub() { return GameManager::Instance.get(); }

MoneySystem* Money() {
    GameManager* hub = Hub();
    return hub ? hub->moneySystem.get() : nullptr;
}

void SetActive(const platform::Ref<SceneObject>& object, bool value) {
    if (SceneObject* o = object.get()) o->SetActive(value);
}

}  // namespace

// The animator's object is preferred; the agent's serves when there is no animator. Null means the
// trip runs without a worker.
SceneObject* TruckMarket::Worker() const {
    if (platform::Animator* animator = workerAnimator.get()) return &animator->gameObject();
    if (platform::NavMeshAgent* agent = workerAgent.get()) return &agent->gameObject();
    return nullptr;
}

// Never returns null: without a usable cell it falls back to this object, so callers can parent a
// pack to the result untested.
SceneObject* TruckMarket::NextCell() {
    GridSystem* grid = gridSystem.get();
    if (!grid) return &gameObject();
    if (SceneObject* cell = grid->GetTransform(true)) return cell;
    // The grid is meant to hold the whole load; a pack beyond it lies on the last cell, not lost.
    SceneObject* last = grid->transformList.empty() ? nullptr : grid->transformList.back().get();
    return last ? last : &gameObject();
}

void TruckMarket::ShowCapacity() {
    if (platform::Text* text = capacityText.get()) {
        text->text = std::to_string(currentCapacity) + "/" + std::to_string(capacity);
    }
}

// Runs before Restore, which needs the cells to lay out the saved packs. Too few cells only bring
// a warning: with 10 cells and a capacity of 12, packs 11 and 12 lie on the tenth.
void TruckMarket::Prepare() {
    GridSystem* grid = gridSystem.get();
    if (grid) {
        grid->CreateGrid();
        if (grid->CellCount() < capacity) {
            Log::Warning("TruckMarket: the grid has " + std::to_string(grid->CellCount()) + " cells for a load of " +
                         std::to_string(capacity) + "; the packs beyond it share the last cell");
        }
    }
}

void TruckMarket::Restore(const Data* saved) {
    if (saved) {
        // The inner max keeps the upper bound from falling below 0 when capacity is negative.
        // Without a count the truck stays empty.
        if (auto count = saved->GetCount(kWoolPackCount, 0, std::max(capacity, 0))) {
            GameManager* hub = Hub();
            PoolingSystem* pool = hub ? hub->poolingSystem.get() : nullptr;
            // A missing pool or a failed pop ends the loop early; the shortage is reported below.
            for (int i = 0; i < *count && pool; ++i) {
                StackableObject* pack = pool->PopObject(StackType::WoolPack);
                if (!pack) break;
                SceneObject* cell = NextCell();
                pack->DeActivate();
                pack->transform().SetParent(&cell->transform(), true);
                pack->transform().SetLocalScale(pack->defaultScale);
                pack->transform().SetLocalRotation(platform::Quaternion::identity);
                pack->transform().SetLocalPosition(Vector3::zero);
                stack.Push(pack);
            }
            if (stack.Count() < *count) {
                Log::Error("TruckMarket: \"" + saved->dataName + "\" holds " + std::to_string(*count) +
                           " packs but only " + std::to_string(stack.Count()) + " could be made");
            }
            // Follows the packs really made, not the saved number, so the text and the test for a
            // full truck agree with the stack.
            currentCapacity = stack.Count();
            ShowCapacity();
        }
        if (saved->GetFlag(kOnboarding)) {
            // Fired again on each restore, so its listeners reach the state they had after
            // onboarding; the flag then stops Delay from firing it once more.
            onboardingCompletedEvent.Invoke();
            onboardingCompleted = true;
        }
    }
    // A load saved full starts its trip here, because no further pack would arrive to start it.
    // This also runs without a file, so a capacity of 0 starts a trip at once.
    CheckCapacity();
}

void TruckMarket::OnTriggerStay(platform::Collider& other) {
    if (!CanLoad() || !other.CompareTag("Player")) return;
    GameManager* hub = Hub();
    StackSystem* carried = hub ? hub->stackSystem.get() : nullptr;
    if (!carried || !carried->stackActive || carried->currentCapacity <= 0 || !carried->Contains(StackType::WoolPack)) {
        return;
    }
    // One pack per contact call; the rest follow while the player stays.
    if (StackableObject* pack = carried->UnloadObject(StackType::WoolPack)) LoadPack(*pack);
}

void TruckMarket::LoadWoolPack(WoolPack& woolPack) { LoadPack(woolPack); }

// The pack must already be off the player's stack, since nothing here removes it from there.
void TruckMarket::LoadPack(StackableObject& pack) {
    ++currentCapacity;
    ShowCapacity();
    stack.Push(&pack);
    SceneObject* cell = NextCell();
    pack.DeActivate();
    // Recorded before the flight starts, so a pack still in the air is already part of the saved
    // load.
    if (Data* file = data.get()) file->SetCount(kWoolPackCount, currentCapacity);
    pack.transform().SetParent(&cell->transform(), true);
    if (LerpObject* flight = pack.lerpObject.get()) {
        flight->Lerp(pack.gameObject(), *cell, pack.defaultScale, kLoadSeconds);
    } else {
        pack.transform().SetLocalScale(pack.defaultScale);
        pack.transform().SetLocalPosition(Vector3::zero);
    }
    // Last, when the pack is counted, saved and placed: with a capacity of 10 the tenth pack
    // starts the trip.
    CheckCapacity();
}

void TruckMarket::UnloadWoolPack() {
    currentCapacity = 0;
    ShowCapacity();
    if (Data* file = data.get()) file->SetCount(kWoolPackCount, 0);
    // Set back together with the count, so the next load starts at the first cell again.
    if (GridSystem* grid = gridSystem.get()) grid->index = 0;
    GameManager* hub = Hub();
    PoolingSystem* pool = hub ? hub->poolingSystem.get() : nullptr;
    while (!stack.Empty()) {
        // The stack is emptied in any case; a pack that no longer exists is skipped, and without a
        // pool the packs are not handed back.
        StackableObject* pack = stack.Pop().get();
        if (pack && pool) pool->PushObject(*pack);
    }
}

void TruckMarket::CheckCapacity() {
    // A trip already running keeps its course; restarting it would pay twice.
    if (active || currentCapacity < capacity) return;
    truckState = TruckState::WorkerMoveCashPoint;
    active = true;
}

// Starts a trip with whatever is loaded, even nothing; the payout is kPayoutPacks all the same.
void TruckMarket::TruckGo() {
    if (!activated()) Activate();  // the trip writes the file, which must be read first
    // Tested after Activate, because the restore may have found a full load and started the trip
    // itself.
    if (active) return;
    truckState = TruckState::WorkerMoveCashPoint;
    active = true;
}

void TruckMarket::Update() {
    if (!active) return;
    // Returns true once the worker has arrived. It is called every frame of a walking state, so a
    // goal that moves is followed.
    auto walkTo = [this](const platform::Ref<SceneObject>& point) {
        SceneObject* worker = Worker();
        SceneObject* goal = point.get();
        // Without a worker or a place to walk to, the round goes on rather than stalling the truck.
        if (!worker || !goal) return true;
        if (platform::Animator* animator = workerAnimator.get()) animator->SetBool("Walking", true);
        if (platform::NavMeshAgent* agent = workerAgent.get()) agent->SetDestination(goal->transform().position());
        // Height counts too: a worker 0.3 away and 0.3 below is about 0.42 off and has not
        // arrived.
        return Vector3::Distance(worker->transform().position(), goal->transform().position()) < kArriveDistance;
    };
    switch (truckState) {
        case TruckState::WorkerMoveCashPoint:
            if (walkTo(workerCashPoint)) {
                if (platform::Animator* animator = workerAnimator.get()) {
                    animator->SetBool("Walking", false);
                    animator->SetFloat("IdleBlendValue", 0);
                }
                truckState = TruckState::WorkerOrder;
            }
            break;
        case TruckState::WorkerOrder:
            // The routine's first statement leaves WorkerOrder, which keeps the next frame from
            // starting a second payment.
            StartRoutine(WorkerPayment());
            break;
        case TruckState::WorkerMoveDoorPoint:
            if (walkTo(workerDoorPoint)) Depart();
            break;
        // Nothing to do per frame during the payment and the wait; WorkerPayment and Delay move
        // the trip on when their timers end.
        case TruckState::WorkerPayment:
        case TruckState::Wait:
        case TruckState::WorkerMoveDefaultPoint:
            break;
    }
}

void TruckMarket::Depart() {
    if (platform::Animator* animator = workerAnimator.get()) {
        animator->SetBool("Walking", false);
        animator->SetFloat("IdleBlendValue", 0);
    }
    SceneObject* worker = Worker();
    if (worker) worker->SetActive(false);
    if (platform::Animator* truck = truckAnimator.get()) truck->SetTrigger("activate");
    SetActive(exhaustParticle, true);
    // Leaves the walking state, so the next Update does not depart again and start a second Delay.
    truckState = TruckState::Wait;
    if (worker) {
        if (SceneObject* home = workerDefaultPoint.get()) {
            // Moved while hidden, so the jump is not seen. The local position is copied, which
            // puts the worker on the point only if both have the same parent space.
            worker->transform().SetLocalPosition(home->transform().localPosition());
        }
        worker->transform().SetLocalEulerAngles(Vector3::zero);
    }
    StartRoutine(Delay());
}

platform::Routine TruckMarket::WorkerPayment() {
    truckState = TruckState::WorkerPayment;
    // The sale is recorded before the coins are credited, in the same call: a restart finds the
    // load sold and paid, never paid and still to sell.
    if (Data* file = data.get()) file->SetCount(kWoolPackCount, 0);
    CreateMoneyPack(kPayoutPacks);
    // A fixed pause before the walk to the door; the throws run in their own routines and are not
    // waited for.
    co_await platform::WaitForSeconds(kPaySeconds);
    truckState = TruckState::WorkerMoveDoorPoint;
}

// Pays moneyCount * kCoinsPerPack coins and shows them as thrown packs. For 4 packs the routines
// get delays of 0, 0.05, 0.10 and 0.15 s, and collecting is started with 4 * 0.05 = 0.2 s.
void TruckMarket::CreateMoneyPack(int moneyCount) {
    if (moneyCount <= 0) return;
    MoneySystem* money = Money();
    if (!money) {
        Log::Error("TruckMarket: no money system; a payout of " + std::to_string(moneyCount * kCoinsPerPack) +
                   " coins is lost");
        return;
    }
    if (!money->lerpMoneyPrefab) {
        Log::Warning("TruckMarket: no money template; the payout is credited without money packs");
        // Credited in one sum, as no pack can carry a share.
        money->SetCoin(true, moneyCount * kCoinsPerPack);
        return;
    }
    SceneObject& from = moneyPoint ? *moneyPoint.get() : gameObject();
    for (int i = 0; i < moneyCount; ++i) {
        LerpMoney* pack = money->CreateMoney(from);
        if (!pack) {
            // A pack that could not be made still pays its share, so the total stays the same.
            money->SetCoin(true, kCoinsPerPack);
            continue;
        }
        // Made now so its coins can be credited now; it stays hidden until its throw.
        pack->gameObject().SetActive(false);
        money->CreditOnArrival(*pack, kCoinsPerPack);
        StartRoutine(CreateMoneyPackRoutine(static_cast<float>(i) * kThrowSpacing, pack));
    }
    StartRoutine(MoneyDelay(static_cast<float>(moneyCount) * kThrowSpacing, moneyCount));
}

// Holds a reference rather than a pointer, because the pack may be destroyed during the waits; it
// is tested only after them.
platform::Routine TruckMarket::CreateMoneyPackRoutine(float duration, platform::Ref<LerpMoney> money) {
    co_await platform::WaitForSeconds(duration);
    // Added to the pack's own delay, so even the first pack appears 0.05 s after the payout.
    co_await platform::WaitForSeconds(kThrowSpacing);
    LerpMoney* pack = money.get();
    if (!pack) co_return;
    // Looked up after the waits, so the throw starts from where the point is now.
    SceneObject& from = moneyPoint ? *moneyPoint.get() : gameObject();
    pack->transform().SetPosition(from.transform().position());
    pack->transform().SetRotation(platform::Quaternion::identity);
    pack->gameObject().SetActive(true);
    // Added only when thrown, which keeps the list in throw order for MoneyDelay to take from the
    // front.
    moneys.push_back(money);
    pack->Release();
}

platform::Routine TruckMarket::MoneyDelay(float duration, int count) {
    // For 4 packs this is 0.2 + 2 = 2.2 s, so the last one, thrown at about 0.2 s, lies for about
    // 2 s before collecting begins.
    co_await platform::WaitForSeconds(duration + kCollectWait);
    // This payout's packs, in throw order; a payout started meanwhile keeps its own.
    const int n = std::min(count, static_cast<int>(moneys.size()));
    // A copy, because moneys loses and gains entries during the waits below, which would
    // invalidate iterators into it.
    std::vector<platform::Ref<LerpMoney>> batch(moneys.begin(), moneys.begin() + n);
    for (platform::Ref<LerpMoney>& handle : batch) {
        co_await platform::WaitForSeconds(kCollectSpacing);
        // Also drops handles whose packs are gone, so they do not take up places in a later batch.
        std::erase_if(moneys, [&handle](const platform::Ref<LerpMoney>& m) { return m.get() == handle.get() || !m; });
        LerpMoney* pack = handle.get();
        if (!pack) continue;
        pack->DeActivate();
        pack->transform().SetLocalEulerAngles(Vector3(-30, 55, -35));
        GameManager* hub = Hub();
        CameraFollow* camera = hub ? hub->cameraFollow.get() : nullptr;
        SceneObject* point = camera ? camera->collectTransfrom.get() : nullptr;
        if (!point) {
            // Nowhere to fly: the coins are credited already, so the pack just goes.
            world().Destroy(pack->gameObject());
            continue;
        }
        pack->LerpPosition(pack->gameObject(), *point, pack->transform().localScale() * kCollectScale, true,
                           kCollectSeconds);
    }
}

platform::Routine TruckMarket::Delay() {
    if (!onboardingCompleted) {
        onboardingCompleted = true;
        // Saved on the first departure; after a restart Restore sets the flag from it and this
        // block is skipped.
        if (Data* file = data.get()) file->SetFlag(kOnboarding);
        onboardingCompletedEvent.Invoke();
    }
    co_await platform::WaitForSeconds(kEmptySeconds);
    // The packs stay on the truck for the first 10 s of its drive. Their count in the file has
    // been 0 since the payment.
    UnloadWoolPack();
    co_await platform::WaitForSeconds(kReturnSeconds);
    truckState = TruckState::WorkerMoveCashPoint;
    // Cleared only after the unloading: with the count still full, a CheckCapacity call would
    // start, and pay, a second trip for the same load.
    active = false;
    if (platform::NavMeshAgent* agent = workerAgent.get()) {
        agent->gameObject().SetActive(true);
    } else if (SceneObject* worker = Worker()) {
        worker->SetActive(true);
    }
    SetActive(exhaustParticle, false);
}

void TruckMarket::Declare(platform::Declaration<TruckMarket>& d) {
    // Brings in the base's data field and Activate operation.
    d.Inherit<DataUnit>();
    d.Field("truckAnimator", &TruckMarket::truckAnimator)
        .Field("workerAnimator", &TruckMarket::workerAnimator)
        .Field("workerAgent", &TruckMarket::workerAgent)
        .Field("gridSystem", &TruckMarket::gridSystem)
        .Field("capacity", &TruckMarket::capacity)
        .Field("moneyPoint", &TruckMarket::moneyPoint)
        .Field("exhaustParticle", &TruckMarket::exhaustParticle)
        .Field("onboardingCompletedEvent", &TruckMarket::onboardingCompletedEvent)
        .Field("capacityText", &TruckMarket::capacityText)
        .Field("workerCashPoint", &TruckMarket::workerCashPoint)
        .Field("workerDoorPoint", &TruckMarket::workerDoorPoint)
        .Field("workerDefaultPoint", &TruckMarket::workerDefaultPoint);
    // These can be called by name at any time; CreateMoneyPack pays out even with no trip running
    // and no load.
    d.Operation("TruckGo", &TruckMarket::TruckGo)
        .Operation("CheckCapacity", &TruckMarket::CheckCapacity)
        .Operation("UnloadWoolPack", &TruckMarket::UnloadWoolPack)
        .Operation("CreateMoneyPack", &TruckMarket::CreateMoneyPack);
}
