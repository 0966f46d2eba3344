/*
 * Grows a stock of items over game time and gives them out one per use. Update adds to the count
 * and shows one model per item in stock. OnUse checks the stock and starts the player's action;
 * its callback then lowers the count, gives a random item and plays the sound. The count is saved
 * at each change under a key made from the uid, and Start reads it back.
 */
#include "tillora/world/items/ItemProvider.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/random/Random.h"
#include "tillora/core/actions/ActionRules.h"
#include "tillora/core/game/TheGame.h"
#include "tillora/core/ids/UniqueID.h"
#include "tillora/core/save/PlayerData.h"
#include "tillora/core/seams/AudioServices.h"
#include "tillora/core/seams/PlayerCharacterServices.h"
#include "tillora/core/seams/PlayerInventoryServices.h"

namespace Tillora {

namespace {
constexpr float kTakeDuration = 0.5f;   // seconds of the player's take action
}  // namespace

void ItemProvider::Awake() { unique_id = GetComponent<UniqueID>(); }

void ItemProvider::Start() {
    const PlayerData* save = PlayerData::Get();
    const std::string key = GetAmountUID();
    // A saved count replaces the declared one, which therefore matters only until the first save.
    if (save && !key.empty() && save->HasCustomInt(key)) nb_item = save->GetCustomInt(key);
    if (!auto_take) return;
    std::weak_ptr<bool> alive = hooked;
    if (Selectable* s = GetComponent<Selectable>()) {
        s->onUse.AddListener([this, alive](PlayerCharacterServices& player) {
            if (!alive.expired()) OnUse(player);
        });
    }
}

void ItemProvider::OnDestroy() { hooked.reset(); }

void ItemProvider::Update() {
    const TheGame* game = TheGame::Get();
    if (!game || game->IsPaused()) return;
    // Speed times frame seconds gives game time, so regrowth follows the game clock rather than
    // real time.
    item_progress += game->GetGameTimeSpeedPerSec() * platform::Time::deltaTime();
    if (item_progress > item_spawn_time) {
        // At most one item a frame, and the surplus progress is dropped. A full stock goes on
        // cycling without growing: min(3 + 1, 3) stays 3.
        nb_item = std::min(nb_item + 1, item_max);
        item_progress = 0;
        SaveCount();
    }
    ShowModels();
}

void ItemProvider::ShowModels() {
    for (std::size_t i = 0; i < item_models.size(); ++i) {
        platform::SceneObject* model = item_models[i].get();
        const bool show = static_cast<int>(i) < nb_item;
        // Switched only on a change, to spare needless activation calls each frame.
        if (model && model->activeSelf() != show) model->SetActive(show);
    }
}

void ItemProvider::SaveCount() {
    const std::string key = GetAmountUID();
    if (PlayerData* save = PlayerData::Get(); save && !key.empty()) save->SetCustomInt(key, nb_item);
}

void ItemProvider::RemoveItem() {
    if (nb_item > 0) nb_item -= 1;
    SaveCount();
}

void ItemProvider::GainItem(PlayerCharacterServices& player, int quantity) {
    if (items.empty()) return;
    // One draw covers the whole quantity: 3 gives three of the same item. The stock is not
    // touched; lowering it is RemoveItem's part.
    const ItemData* item = items[platform::Random::Index(items.size())].get();
    PlayerInventoryServices* inventory = PlayerInventories().Get(ActionRules::PlayerIdOf(player));
    if (item && inventory) inventory->GainItem(*item, quantity, player.Position());
}

void ItemProvider::PlayTakeSound() {
    if (!take_sound) return;
    if (AudioServices* audio = Audio()) audio->PlaySFX("item", take_sound, 0.8f, true);
}

void ItemProvider::OnUse(PlayerCharacterServices& player) {
    if (nb_item < 1) return;
    player.TriggerAnim(player.TakeAnim(), transform().position(), 0);
    // The player is found again by its id when the action ends: it may have gone meanwhile.
    const int player_id = ActionRules::PlayerIdOf(player);
    // The action may outlast the provider, so the callback holds a handle and does nothing if
    // either side has gone. Stock is checked at the start but lowered only here at the end.
    platform::Ref<ItemProvider> self(this);
    player.TriggerAction(kTakeDuration, [self, player_id] {
        ItemProvider* provider = self.get();
        PlayerCharacterServices* taker = PlayerCharacters().Get(player_id);
        if (!provider || !taker) return;
        provider->RemoveItem();
        provider->GainItem(*taker, 1);
        provider->PlayTakeSound();
    });
}

std::string ItemProvider::GetAmountUID() const {
    const UniqueID* id = unique_id.get();
    return id && id->HasUID() ? id->unique_id + "_amount" : std::string();
}

}  // namespace Tillora
