/*
 * Plays the narrative's questions and effects on the running game, fetching the component, save
 * data or game controller it needs anew in each call and keeping none of them. Player calls start
 * at Character, go through PartOf to one component or through the character to its save data, and
 * end in a single forwarded call. A missing link is no error: questions answer 0 or nullopt and
 * effects do nothing, so a scene with only part of the game still runs. Assets arrive as the
 * general DataAsset and must prove to be items or crafts before use.
 */
#include "talemoot/tillora/TilloraGame.h"

#include <memory>

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "tillora/core/data/CraftData.h"
#include "tillora/core/data/DataEnums.h"
#include "tillora/core/data/ItemData.h"
#include "tillora/core/game/TheGame.h"
#include "tillora/core/ids/UniqueID.h"
#include "tillora/core/save/PlayerCharacterData.h"
#include "tillora/core/save/PlayerData.h"
#include "tillora/player/attributes/PlayerCharacterAttribute.h"
#include "tillora/player/character/PlayerCharacter.h"
#include "tillora/player/combat/PlayerCharacterCombat.h"
#include "tillora/player/craft/PlayerCharacterCraft.h"
#include "tillora/player/inventory/PlayerCharacterInventory.h"
#include "tillora/world/destruct/Destructible.h"
#include "tillora/world/items/Item.h"
#include "tillora/world/objects/Craftable.h"
#include "tillora/world/props/ShopNPC.h"
#include "tillora/world/selectable/Selectable.h"

namespace Talemoot {

namespace {

using Tillora::AttributeType;

// Passes a null character through as null, so callers can chain it onto Character() with one test
// at the end. Null therefore means either no character or a character without this component.
template <class Part>
Part* PartOf(Tillora::PlayerCharacter* character) {
    return character ? character->gameObject().GetComponent<Part>() : nullptr;
}

// The casts take the asset's address because a failed pointer cast gives null, where a failed
// reference cast would throw. An asset of another kind then counts as 0 or makes the effect do
// nothing.
const Tillora::ItemData* AsItem(const platform::DataAsset& asset) { return dynamic_cast<const Tillora::ItemData*>(&asset); }
const Tillora::CraftData* AsCraft(const platform::DataAsset& asset) { return dynamic_cast<const Tillora::CraftData*>(&asset); }

}  // namespace

Tillora::PlayerCharacter* TilloraGame::Character(platform::SceneObject& player) {
    return player.GetComponent<Tillora::PlayerCharacter>();
}

// An empty answer means there is no save data, which the caller can tell apart from a stored day
// of 0.
std::optional<int> TilloraGame::Day() const {
    const Tillora::PlayerData* data = Tillora::PlayerData::Get();
    return data ? std::optional<int>(data->day) : std::nullopt;
}

std::optional<float> TilloraGame::DayTime() const {
    const Tillora::PlayerData* data = Tillora::PlayerData::Get();
    return data ? std::optional<float>(data->day_time) : std::nullopt;
}

// The component on the object is asked first, then the services the character offers. A result of
// 0 can be a real value or the lack of both. The number is cast to AttributeType without a range
// check, so callers must pass one that the enum has.
float TilloraGame::GetAttributeValue(platform::SceneObject& player, int attribute) {
    Tillora::PlayerCharacter* character = Character(player);
    if (auto* part = PartOf<Tillora::PlayerCharacterAttribute>(character))
        return part->GetAttributeValue(static_cast<AttributeType>(attribute));
    // The character is tested again because a null part may also come from a null character.
    if (Tillora::PlayerAttributeServices* services = character ? character->Attributes() : nullptr)
        return services->AttributeValue(static_cast<AttributeType>(attribute));
    return 0;
}

void TilloraGame::SetAttribute(platform::SceneObject& player, int attribute, float value) {
    if (auto* part = PartOf<Tillora::PlayerCharacterAttribute>(Character(player)))
        part->SetAttribute(static_cast<AttributeType>(attribute), value);
}

// The two routes are exclusive: with both present only the component gets the amount, so it is not
// added twice.
void TilloraGame::AddAttribute(platform::SceneObject& player, int attribute, float value) {
    Tillora::PlayerCharacter* character = Character(player);
    if (auto* part = PartOf<Tillora::PlayerCharacterAttribute>(character)) {
        part->AddAttribute(static_cast<AttributeType>(attribute), value);
    } else if (Tillora::PlayerAttributeServices* services = character ? character->Attributes() : nullptr) {
        services->AddAttribute(static_cast<AttributeType>(attribute), value);
    }
}

// Without the component the XP goes straight to the character's save data, not to the attribute
// services that AddAttribute falls back on.
void TilloraGame::GainXP(platform::SceneObject& player, int xp) {
    Tillora::PlayerCharacter* character = Character(player);
    if (auto* part = PartOf<Tillora::PlayerCharacterAttribute>(character)) {
        part->GainXP(xp);
    } else if (std::shared_ptr<Tillora::PlayerCharacterData> data = character ? character->Data() : nullptr) {
        data->GainXP(xp);
    }
}

int TilloraGame::CountItem(platform::SceneObject& player, const platform::DataAsset& item) {
    auto* inventory = PartOf<Tillora::PlayerCharacterInventory>(Character(player));
    const Tillora::ItemData* data = AsItem(item);
    return inventory && data ? inventory->CountItem(data) : 0;
}

void TilloraGame::GainItem(platform::SceneObject& player, const platform::DataAsset& item, int quantity) {
    Tillora::PlayerCharacter* character = Character(player);
    auto* inventory = PartOf<Tillora::PlayerCharacterInventory>(character);
    const Tillora::ItemData* data = AsItem(item);
    // An inventory was found only if the character exists, as PartOf returns null for a null one,
    // so the character needs no test of its own here. Quantities of 0 or less stop here, so a gain
    // of -3 does not become a removal.
    if (inventory && data && quantity > 0) inventory->GainItem(data, quantity, character->transform().position());
}

void TilloraGame::RemoveItem(platform::SceneObject& player, const platform::DataAsset& item, int quantity) {
    auto* inventory = PartOf<Tillora::PlayerCharacterInventory>(Character(player));
    const Tillora::ItemData* data = AsItem(item);
    // The quantity is passed on as given, without comparing it to what the player holds.
    if (inventory && data && quantity > 0) inventory->UseItem(data, quantity);
}

int TilloraGame::CountCrafted(platform::SceneObject& player, const platform::DataAsset& craft) {
    auto* part = PartOf<Tillora::PlayerCharacterCraft>(Character(player));
    const Tillora::CraftData* data = AsCraft(craft);
    return part && data ? part->CountTotalCrafted(data) : 0;
}

// Kills are looked up by craft data, as crafted counts are, but the tally is held by the combat
// component.
int TilloraGame::CountKilled(platform::SceneObject& player, const platform::DataAsset& craft) {
    auto* part = PartOf<Tillora::PlayerCharacterCombat>(Character(player));
    const Tillora::CraftData* data = AsCraft(craft);
    return part && data ? part->CountTotalKilled(data) : 0;
}

// Gold is a plain field of the save data, so it needs no component besides the character itself; 0
// also stands for no data.
int TilloraGame::GetGold(platform::SceneObject& player) {
    Tillora::PlayerCharacter* character = Character(player);
    std::shared_ptr<Tillora::PlayerCharacterData> data = character ? character->Data() : nullptr;
    return data ? data->gold : 0;
}

// Replaces the total and checks no range. To take 30 from 100, a caller reads 100 with GetGold and
// passes 70.
void TilloraGame::SetGold(platform::SceneObject& player, int gold) {
    Tillora::PlayerCharacter* character = Character(player);
    if (std::shared_ptr<Tillora::PlayerCharacterData> data = character ? character->Data() : nullptr) data->gold = gold;
}

void TilloraGame::OpenShop(platform::SceneObject& keeper, platform::SceneObject& player) {
    Tillora::PlayerCharacter* character = Character(player);
    if (auto* shop = keeper.GetComponent<Tillora::ShopNPC>(); shop && character) shop->OpenShop(*character);
}

void TilloraGame::Show(platform::SceneObject& object) {
    if (auto* uid = object.GetComponent<Tillora::UniqueID>()) uid->Show();
}

void TilloraGame::Hide(platform::SceneObject& object) {
    if (auto* uid = object.GetComponent<Tillora::UniqueID>()) uid->Hide();
}

// A crafted object goes through its destructible (loot, death), its own kind's removal or its
// selectable; one with none of these is left to the caller, as is an object the game has no
// removal for.
bool TilloraGame::Destroy(platform::SceneObject& object) {
    // Fetched before the branch because both a crafted and a plain object may be removed through
    // it.
    auto* select = object.GetComponent<Tillora::Selectable>();
    // Asked before the selectable alone, since an object can carry both and a crafted one must be
    // removed by its own Destroy.
    if (auto* craftable = object.GetComponent<Tillora::Craftable>()) {
        // Destructible is a separate component beside the craftable, while Item is a kind of
        // Craftable, hence the cast. If none of the three holds, Destroy is not called and false
        // tells the caller to remove the object.
        const bool acts = object.GetComponent<Tillora::Destructible>() || dynamic_cast<Tillora::Item*>(craftable) || select;
        if (acts) craftable->Destroy();
        return acts;
    }
    if (select) {
        select->Destroy(0);
        return true;
    }
    return false;
}

void TilloraGame::Create(const platform::DataAsset& craft, const platform::Vector3& position) {
    // An asset that is not craft data creates nothing, and the caller gets no sign of it.
    if (const Tillora::CraftData* data = AsCraft(craft)) Tillora::Craftable::Create(data, position);
}

// Without a game controller (a scene that runs no game) there is no day to end.
void TilloraGame::NextDay() {
    if (Tillora::TheGame* game = Tillora::TheGame::Get()) game->TransitionToNextDay();
}

}  // namespace Talemoot
