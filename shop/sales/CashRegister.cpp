/*
 * Holds money packs between customers and the player. DepositMoneyPack creates a pack from the
 * money system's template and flies it to a grid cell. OnTriggerStay starts CollectMoney, which
 * empties the register in one go, credits the packs, and leaves each to a timed routine that flies
 * it to the camera's point. lerpActive bars a further collection from the trigger until Delay ends
 * or the player steps out.
 */
#include "shop/sales/CashRegister.h"

#include <string>

#include "platform/content/Declaration.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Collider.h"
#include "shop/camera/CameraFollow.h"
#include "shop/station/Data.h"
#include "shop/GameManager.h"
#include "shop/grid/GridSystem.h"
#include "shop/money/LerpMoney.h"
#include "shop/money/MoneySystem.h"

using platform::SceneObject;
using platform::Vector3;

namespace {

constexpr const char* kMoneyCount = "moneyCount";
constexpr const char* kOnboarding = "onboardingCompleted";
constexpr float kDepositSeconds = 0.3f;
constexpr float kCollectSpacing = 0.075f;
constexpr float kCollectSeconds = 0.75f;
constexpr float kCollectScale = 0.8f;
// A hand-edited count must not make the restore create packs without end.
constexpr int kMostRestoredPacks = 1000;

MoneySystem* Money() {
    GameManager* hub = GameManager::Instance.get();
    return hub ? hub->moneySystem.get() : nullptr;
}

}  // namespace

// Always returns an object, falling back to the register itself, so callers use the result without
// a test. Each call may take up a cell, so it is called once per pack.
SceneObject* CashRegister::NextCell() {
    GridSystem* grid = gridSystem.get();
    if (!grid) return &gameObject();
    if (SceneObject* cell = grid->GetTransform(true)) return cell;
    if (grid->transformList.empty()) return &gameObject();
    // The grid is meant never to run out; a pack beyond it lies on the last cell, not lost.
    SceneObject* last = grid->transformList.back().get();
    return last ? last : &gameObject();
}

void CashRegister::Prepare() {
    if (GridSystem* grid = gridSystem.get()) grid->CreateGrid();
}

void CashRegister::Restore(const Data* saved) {
    if (!saved) return;
    if (auto count = saved->GetCount(kMoneyCount, 0, kMostRestoredPacks)) {
        MoneySystem* money = Money();
        // A count of 0 needs no template, so it passes without an error.
        if (*count > 0 && (!money || !money->lerpMoneyPrefab)) {
            platform::Log::Error("CashRegister: no money template to restore " + std::to_string(*count) + " packs");
        } else {
            for (int i = 0; i < *count; ++i) {
                SceneObject& made = world().Instantiate(*money->lerpMoneyPrefab, nullptr);
                LerpMoney* pack = made.GetComponent<LerpMoney>();
                if (!pack) {
                    // A template without LerpMoney would fail the same way for every pack, so the
                    // first miss removes the stray object and ends the loop.
                    world().Destroy(made);
                    break;
                }
                pack->DeActivate();
                made.transform().SetParent(&NextCell()->transform(), true);
                made.transform().SetLocalPosition(Vector3::zero);
                stack.Push(pack);
            }
        }
        // Follows the packs really made: it is 0 when the template was missing, whatever number
        // was saved.
        currentCapacity = stack.Count();
    }
    // Restores the flag without raising the event, so listeners hear of the first pack only when
    // it is deposited.
    if (saved->GetFlag(kOnboarding)) onboardingCompleted = true;
}

void CashRegister::DepositMoneyPack(const Vector3& position) {
    if (!activated()) Activate();  // the pack must not be written into a file not yet read
    MoneySystem* money = Money();
    if (!money || !money->lerpMoneyPrefab) {
        platform::Log::Error("CashRegister: no money template; the pack is not left");
        return;
    }
    SceneObject& made = world().Instantiate(*money->lerpMoneyPrefab, position, platform::Quaternion::identity, nullptr);
    LerpMoney* pack = made.GetComponent<LerpMoney>();
    if (!pack) {
        platform::Log::Error("CashRegister: the money template has no LerpMoney on its root");
        world().Destroy(made);
        return;
    }
    pack->DeActivate();
    // Asked for only after the LerpMoney check, so a failed pack takes up no cell.
    SceneObject* cell = NextCell();
    made.transform().SetParent(&cell->transform(), true);
    pack->LerpPosition(made, *cell, made.transform().localScale(), false, kDepositSeconds);
    ++currentCapacity;
    // The pack counts from the moment it is left, while it is still flying to its cell.
    if (Data* file = data.get()) file->SetCount(kMoneyCount, currentCapacity);
    stack.Push(pack);
    if (!onboardingCompleted) {
        onboardingCompleted = true;
        if (Data* file = data.get()) file->SetFlag(kOnboarding);
        onboardingCompletedEvent.Invoke();
    }
}

void CashRegister::OnTriggerStay(platform::Collider& other) {
    if (!other.CompareTag("Player") || lerpActive || currentCapacity <= 0 || !activated()) return;
    CollectMoney();
    lerpActive = true;
}

void CashRegister::OnTriggerExit(platform::Collider& other) {
    if (other.CompareTag("Player")) lerpActive = false;
}

void CashRegister::CollectMoney() {
    // All packs leave together, so the grid starts over instead of stepping back once per pack.
    if (GridSystem* grid = gridSystem.get()) grid->index = 0;
    currentCapacity = 0;
    if (Data* file = data.get()) file->SetCount(kMoneyCount, 0);

    MoneySystem* money = Money();
    const int n = stack.Count();
    for (int i = 0; i < n; ++i) {
        // A pack whose object is gone pays nothing, but its place in the sequence still takes its
        // share of the delay.
        if (LerpMoney* pack = stack.items[static_cast<size_t>(i)].get()) {
            pack->transform().SetParent(nullptr, true);
            // Credited as the packs leave the register: the flight is only what the player sees.
            if (money) {
                money->CreditOnArrival(*pack, kCoinsPerPack);
            } else {
                platform::Log::Error("CashRegister: no money system; a collected pack pays nothing");
            }
        }
        // Credits run from the oldest pack, flights from the newest. With 3 packs, item 2 leaves
        // at 0 s, item 1 at 0.075 s and item 0 at 0.15 s.
        StartRoutine(LerpCameraCollectTransform(stack.items[static_cast<size_t>(n - 1 - i)],
                                                static_cast<float>(i) * kCollectSpacing));
    }
    // The routines hold their own Refs, so emptying the list does not disturb the flights, and
    // packs left from now on belong to the next collection.
    stack.items.clear();
    // Ends one spacing after the last departure, not after the last landing: 3 packs give 0.225 s,
    // while the last one leaves at 0.15 s and flies for 0.75 s.
    StartRoutine(Delay(static_cast<float>(n) * kCollectSpacing));
}

platform::Routine CashRegister::LerpCameraCollectTransform(platform::Ref<LerpMoney> money, float duration) {
    co_await platform::WaitForSeconds(duration);
    // Looked up only after the wait, because the pack may have been destroyed meanwhile. The
    // camera is found afresh below for the same reason.
    LerpMoney* pack = money.get();
    if (!pack) co_return;
    GameManager* hub = GameManager::Instance.get();
    CameraFollow* camera = hub ? hub->cameraFollow.get() : nullptr;
    SceneObject* point = camera ? camera->collectTransfrom.get() : nullptr;
    if (!point) {
        // Nowhere to fly: the coins are already credited, so the pack just goes.
        world().Destroy(pack->gameObject());
        co_return;
    }
    pack->LerpPosition(pack->gameObject(), *point, pack->transform().localScale() * kCollectScale, true,
                       kCollectSeconds);
}

platform::Routine CashRegister::Delay(float duration) {
    co_await platform::WaitForSeconds(duration);
    lerpActive = false;
}

void CashRegister::Declare(platform::Declaration<CashRegister>& d) {
    d.Inherit<DataUnit>();
    d.Field("paymentPoint", &CashRegister::paymentPoint)
        .Field("gridSystem", &CashRegister::gridSystem)
        .Field("onboardingCompletedEvent", &CashRegister::onboardingCompletedEvent);
    // A call through this binding skips the checks in OnTriggerStay. On an empty register n is 0,
    // so nothing is credited and only a zero-length Delay starts.
    d.Operation("CollectMoney", &CashRegister::CollectMoney);
}
