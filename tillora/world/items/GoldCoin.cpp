/*
 * Awake hooks OnTake to the item's take event; OnTake then takes the coins out of the nearest
 * player's inventory, adds their quantity to that player's saved gold and announces it through
 * CoinTaken.
 */
#include "tillora/world/items/GoldCoin.h"

#include "tillora/core/save/PlayerCharacterData.h"
#include "tillora/core/save/PlayerData.h"
#include "tillora/core/seams/PlayerCharacterServices.h"
#include "tillora/core/seams/PlayerInventoryServices.h"
#include "tillora/world/items/Item.h"

namespace Tillora {

namespace {
constexpr float kCoinRange = 999;
}  // namespace

platform::EventList<const platform::Vector3&, const ItemData&, int>& GoldCoin::CoinTaken() {
    static platform::EventList<const platform::Vector3&, const ItemData&, int> event;
    return event;
}

void GoldCoin::Awake() {
    item = GetComponent<Item>();
    // The listener holds only a weak tie: once OnDestroy resets hooked, its sole owner, a later
    // take event no longer calls OnTake on this component.
    std::weak_ptr<bool> alive = hooked;
    if (Item* i = item.get()) {
        i->onTake.AddListener([this, alive] {
            if (!alive.expired()) OnTake();
        });
    }
}

void GoldCoin::OnDestroy() { hooked.reset(); }

void GoldCoin::OnTake() {
    const Item* coin = item.get();
    if (!coin || !coin->data) return;
    const int nearest = NearestPlayerId(transform().position(), kCoinRange);
    PlayerCharacterServices* player = PlayerCharacters().Get(nearest);
    // Stops before the inventory, the save or the event is touched.
    if (!player) return;
    if (PlayerInventoryServices* inventory = PlayerInventories().Get(nearest))
        inventory->TakeItem(*coin->data, coin->quantity);
    PlayerData* save = PlayerData::Get();
    if (auto record = save ? save->GetPlayerCharacter(nearest) : nullptr) record->gold += coin->quantity;
    CoinTaken().Invoke(player->Position(), *coin->data, nearest);
}

}  // namespace Tillora
