#pragma once
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

namespace platform {
template <class T>
class Declaration;
class SceneObject;
class Text;
}  // namespace platform

class LerpMoney;

// The coin balance, kept in the stored setting "CoinValue", and the money template that every
// money flight is made from.
class MoneySystem : public platform::Behaviour {
public:
    static constexpr std::string_view kCoinKey = "CoinValue";
    static constexpr int kDefaultCoins = 100;

    static int coinValue;                     // one balance for the whole game
    platform::TemplateRef lerpMoneyPrefab;    // set in the scene file
    platform::Ref<platform::Text> moneyText;  // may be missing

    static void Declare(platform::Declaration<MoneySystem>& d);

    void Awake() override { CheckCoin(); }

    // Reads the balance back from the stored setting (100 when absent) and shows it.
    void CheckCoin();
    // Adds or takes value coins, stores the balance and reads it back. A payment never takes
    // more than the balance holds; the answer is the number of coins actually added or taken,
    // which is what a caller paying a fixed amount must credit.
    int SetCoin(bool isIncrease, int value);
    // A money object from lerpMoneyPrefab at the object's position, unrotated and without
    // parent; nothing (logged) without a template.
    LerpMoney* CreateMoney(platform::SceneObject& startTransform);

    // Credits the coins at once, so a quit during the flight loses nothing, but the text counts
    // them only when the money lands (or is gone). Answers the coins credited.
    int CreditOnArrival(LerpMoney& money, int coins);
    // Ends a hold of CreditOnArrival; called by the money object.
    void ReleaseHeld(int coins);
    int heldCoins() const { return held_; }

private:
    void ShowBalance();

    int held_ = 0;  // credited coins whose money is still flying
};
