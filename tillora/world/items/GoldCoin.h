#pragma once
#include <memory>

#include "platform/content/Declaration.h"
#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace Tillora {

class Item;
class ItemData;

// Turns its item, once a player has taken it, into gold of the nearest player: the coins leave
// the inventory that received them again.
class GoldCoin : public platform::Behaviour {
public:
    platform::Ref<Item> item;   // of the same object, found at creation

    // A player got gold from coins: where the player stands, the coin's definition, the player
    // id. The coin's flight to the player is drawn by whoever listens.
    static platform::EventList<const platform::Vector3&, const ItemData&, int>& CoinTaken();

    void OnTake();

    static void Declare(platform::Declaration<GoldCoin>&) {}

    void Awake() override;
    void OnDestroy() override;

private:
    std::shared_ptr<bool> hooked = std::make_shared<bool>(true);   // the listener's tie to this component
};

}  // namespace Tillora
