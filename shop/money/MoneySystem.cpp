/*
 * Passes every balance change through the stored setting: SetCoin works out the new total and
 * stores it, then CheckCoin reads it back into the shared coinValue and redraws the text. Coins
 * that travel with a money object are in the balance from the start; held_ only lowers the number
 * shown, until ReleaseHeld takes them off the hold.
 */
#include "shop/money/MoneySystem.h"

#include <climits>
#include <string>

#include "platform/content/Declaration.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/math/Quaternion.h"
#include "platform/storage/StoredSettings.h"
#include "platform/ui/Text.h"
#include "shop/money/LerpMoney.h"

using platform::StoredSettings;

int MoneySystem::coinValue = 0;

void MoneySystem::CheckCoin() {
    coinValue = StoredSettings::GetInt(kCoinKey, kDefaultCoins);
    if (coinValue < 0) {
        // A stored balance edited below zero would let payments run on credit.
        platform::Log::Warning("MoneySystem: the stored balance " + std::to_string(coinValue) + " is read as 0");
        coinValue = 0;
    }
    ShowBalance();
}

int MoneySystem::SetCoin(bool isIncrease, int value) {
    if (value <= 0) return 0;
    const int before = coinValue;
    // The limit is tested before adding, since signed overflow is undefined. With 100 coins,
    // adding 50 gives 150, while taking 130 leaves 0 and answers 100.
    const int after = isIncrease ? (before > INT_MAX - value ? INT_MAX : before + value)
                                 : (before > value ? before - value : 0);
    StoredSettings::SetInt(kCoinKey, after);
    CheckCoin();
    return isIncrease ? after - before : before - after;
}

LerpMoney* MoneySystem::CreateMoney(platform::SceneObject& startTransform) {
    if (!lerpMoneyPrefab) {
        platform::Log::Error("MoneySystem: no money template");
        return nullptr;
    }
    platform::SceneObject& made = world().Instantiate(*lerpMoneyPrefab, startTransform.transform().position(),
                                                      platform::Quaternion::identity, nullptr);
    LerpMoney* money = made.GetComponent<LerpMoney>();
    if (!money) {
        platform::Log::Error("MoneySystem: the template \"" + lerpMoneyPrefab->path + "\" has no LerpMoney on its root");
        world().Destroy(made);
    }
    return money;
}

int MoneySystem::CreditOnArrival(LerpMoney& money, int coins) {
    const int credited = SetCoin(true, coins);
    // Near INT_MAX fewer coins may be credited than asked for, and only the credited number is
    // held.
    if (credited <= 0) return 0;
    held_ += credited;
    money.HoldCoins(*this, credited);
    // SetCoin has already shown the full balance, so the text is written again with the hold taken
    // off.
    ShowBalance();
    return credited;
}

void MoneySystem::ReleaseHeld(int coins) {
    // ShowBalance may have cut held_ below what the money objects still hold, so a larger release
    // stops at 0.
    held_ = coins >= held_ ? 0 : held_ - coins;
    ShowBalance();
}

void MoneySystem::ShowBalance() {
    if (held_ > coinValue) held_ = coinValue;  // coins spent before their money landed
    if (platform::Text* text = moneyText.get()) text->text = std::to_string(coinValue - held_);
}

void MoneySystem::Declare(platform::Declaration<MoneySystem>& d) {
    d.Field("lerpMoneyPrefab", &MoneySystem::lerpMoneyPrefab).Field("moneyText", &MoneySystem::moneyText);
    d.Operation("CheckCoin", &MoneySystem::CheckCoin);
}
