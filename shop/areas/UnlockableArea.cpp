#include "shop/areas/UnlockableArea.h"

#include <algorithm>
#include <climits>
#include <string>

#include "platform/animation/Animator.h"
#include "platform/content/Declaration.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Text.h"
#include "shop/station/Data.h"
#include "shop/GameManager.h"
#include "shop/money/LerpMoney.h"
#include "shop/money/MoneySystem.h"
#include "shop/player/PlayerController.h"

using platform::SceneObject;

namespace {

constexpr const char* kCurrentPrice = "currentPrice";
constexpr float kCoinSeconds = 0.15f;
constexpr float kCoinScale = 1.5f;

// The price and the paid amount come from files: their difference or sum may not fit an int.
long long StillToPay(int required, int paid) { return static_cast<long long>(required) - paid; }
int AddSaturated(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : sum);
}

}  // namespace

void UnlockableArea::Refresh() {
    Data* file = data.get();
    // Without a station file the area only knows what was paid in this run.
    Show(file ? file->IsDataCreated() : currentPrice > 0);
}

void UnlockableArea::Restore(const Data* saved) { Show(data ? saved != nullptr : currentPrice > 0); }

void UnlockableArea::Show(bool paidSome) {
    if (paidSome && data) {
        // An area takes from nothing up to its price; a file saying otherwise is logged.
        if (auto paid = data->GetCount(kCurrentPrice, 0, std::max(requiredPrice, 0))) currentPrice = *paid;
    }
    if (paidSome && currentPrice >= requiredPrice) {
        const bool found = !isUnlocked;
        isUnlocked = true;
        if (SceneObject* sign = unlockCanvas.get()) sign->SetActive(false);
        // Once per run: the restore of a bought area shows what it unlocks again.
        if (found) onCompletedEvents.Invoke();
        gameObject().SetActive(false);
        return;
    }
    isUnlocked = false;
    if (SceneObject* sign = unlockCanvas.get()) sign->SetActive(true);
    if (platform::Text* text = unlockPrice.get()) text->text = std::to_string(StillToPay(requiredPrice, currentPrice));
}

void UnlockableArea::OnTriggerEnter(platform::Collider& other) {
    if (!other.CompareTag("Player")) return;
    if (platform::Animator* a = animator.get()) a->SetBool("Interact", true);
}

void UnlockableArea::OnTriggerExit(platform::Collider& other) {
    if (!other.CompareTag("Player")) return;
    if (platform::Animator* a = animator.get()) a->SetBool("Interact", false);
}

void UnlockableArea::OnTriggerStay(platform::Collider& other) {
    // A coin destroyed before it landed must not keep the area waiting for good.
    if (lerpActive && !flyingCoin_) lerpActive = false;
    if (!activated() || isUnlocked || lerpActive || !other.CompareTag("Player")) return;
    if (MoneySystem::coinValue <= 0) return;
    GameManager* hub = GameManager::Instance.get();
    PlayerController* player = hub ? hub->playerController.get() : nullptr;
    SceneObject* hat = player ? player->hat.get() : nullptr;
    CreateAndLerpMoney(hat ? *hat : other.gameObject(), gameObject());
}

bool UnlockableArea::CreateAndLerpMoney(SceneObject& startTransform, SceneObject& finishTransform) {
    if (lerpActive) return false;
    GameManager* hub = GameManager::Instance.get();
    MoneySystem* money = hub ? hub->moneySystem.get() : nullptr;
    if (!money) return false;
    // What the balance actually gives is what the area is credited.
    const int coins = money->SetCoin(false, kCoinValue);
    if (coins <= 0) return false;
    // Credited as the coin leaves, so a quit during its flight loses nothing; the area shows the
    // change when the coin lands.
    Credit(coins);
    LerpMoney* coin = money->lerpMoneyPrefab ? money->CreateMoney(startTransform) : nullptr;
    if (!coin) {
        if (!warnedNoTemplate_) {
            warnedNoTemplate_ = true;
            platform::Log::Warning("UnlockableArea: no money template; coins are paid into \"" + gameObject().name +
                                   "\" without a flight");
        }
        Refresh();
        return true;
    }
    lerpActive = true;
    flyingCoin_ = coin;
    platform::Ref<UnlockableArea> self(this);
    coin->endEvent.AddListener([self] {
        if (UnlockableArea* area = self.get()) area->Refresh();
    });
    coin->endEvent.AddListener([self] {
        if (UnlockableArea* area = self.get()) {
            area->lerpActive = false;
            area->flyingCoin_ = nullptr;
        }
    });
    coin->LerpPosition(startTransform, finishTransform, coin->transform().localScale() * kCoinScale, true,
                       kCoinSeconds);
    return true;
}

void UnlockableArea::Credit(int coins) {
    currentPrice = AddSaturated(currentPrice, coins);
    if (Data* file = data.get()) file->SetCount(kCurrentPrice, currentPrice);
}

void UnlockableArea::SetCurrentPrice(int value) {
    if (!activated()) Activate();  // the file must be read before it is written
    Credit(value);
    Refresh();
}

void UnlockableArea::Declare(platform::Declaration<UnlockableArea>& d) {
    d.Inherit<DataUnit>();
    d.Field("animator", &UnlockableArea::animator)
        .Field("requiredPrice", &UnlockableArea::requiredPrice)
        .Field("unlockCanvas", &UnlockableArea::unlockCanvas)
        .Field("unlockPrice", &UnlockableArea::unlockPrice)
        .Field("onCompletedEvents", &UnlockableArea::onCompletedEvents);
    d.Operation("SetCurrentPrice", &UnlockableArea::SetCurrentPrice).Operation("Refresh", &UnlockableArea::Refresh);
}
