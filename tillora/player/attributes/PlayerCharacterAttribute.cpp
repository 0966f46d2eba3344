/*
 * Steps a player's vital values through the save record: the attribute list supplies the rules,
 * the record holds the numbers. Awake and Start both try to register the part, and Start fills
 * gaps in the record. Update turns the game's clock speed and the real frame time into one
 * UpdateAttributes pass, which writes the record and leaves the move and attack factors and the
 * depleting flag for the getters. Without a record, values read 0 and writes do nothing.
 */
#include "tillora/player/attributes/PlayerCharacterAttribute.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "tillora/core/data/BonusEffectData.h"
#include "tillora/core/data/ItemData.h"
#include "tillora/core/game/TheGame.h"
#include "tillora/core/save/InventoryData.h"
#include "tillora/core/save/PlayerCharacterData.h"
#include "tillora/core/save/PlayerData.h"
#include "tillora/player/actions/ActionSleep.h"
#include "tillora/player/character/PlayerCharacter.h"
#include "tillora/world/props/BonusAura.h"

namespace Tillora {

void PlayerCharacterAttribute::Declare(platform::Declaration<PlayerCharacterAttribute>& d) {
    d.Field("attributes", &PlayerCharacterAttribute::attributes);
}

// ---- lifecycle

void PlayerCharacterAttribute::Awake() {
    character = GetComponent<PlayerCharacter>();
    Register();
}

void PlayerCharacterAttribute::Register() {
    // Tried from Awake and again from Start; the flag keeps the second call from adding the part
    // twice, and a missing character leaves it unset so that a later call can still succeed.
    if (registered || !character) return;
    PlayerAttributes().Add(character->player_id, *this);
    registered = true;
}

void PlayerCharacterAttribute::Start() {
    Register();
    std::shared_ptr<PlayerCharacterData> data = CharacterData();
    if (!data) return;
    // A loaded value stays; only attributes the record has never held start at their start value.
    for (const auto& attribute : attributes) {
        if (attribute && !data->HasAttribute(attribute->type))
            data->SetAttributeValue(attribute->type, attribute->start_value, attribute->max_value);
    }
}

void PlayerCharacterAttribute::OnDestroy() {
    PlayerAttributes().Remove(*this);
    registered = false;
}

void PlayerCharacterAttribute::Update() {
    TheGame* game = TheGame::Get();
    // A paused game or a dead character skips the whole pass, so the factors and the depleting
    // flag keep the values of the last frame that ran. With no game at all the rate is 0: nothing
    // drifts, but run-out effects and death are still worked out.
    if (game && game->IsPaused()) return;
    if (character && character->IsDead()) return;
    UpdateAttributes(game ? game->GetGameTimeSpeedPerSec() : 0, platform::Time::deltaTime());
}

// ---- values

std::shared_ptr<PlayerCharacterData> PlayerCharacterAttribute::CharacterData() const {
    return character ? character->Data() : nullptr;
}

float PlayerCharacterAttribute::GetAttributeValue(AttributeType type) const {
    std::shared_ptr<PlayerCharacterData> data = CharacterData();
    return data ? data->GetAttributeValue(type) : 0;
}

void PlayerCharacterAttribute::AddAttribute(AttributeType type, float value) {
    std::shared_ptr<PlayerCharacterData> data = CharacterData();
    if (data && HasAttribute(type)) data->AddAttributeValue(type, value, GetAttributeMax(type));
}

void PlayerCharacterAttribute::SetAttribute(AttributeType type, float value) {
    std::shared_ptr<PlayerCharacterData> data = CharacterData();
    if (data && HasAttribute(type)) data->SetAttributeValue(type, value, GetAttributeMax(type));
}

void PlayerCharacterAttribute::ResetAttribute(AttributeType type) {
    const AttributeData* attribute = GetAttribute(type);
    std::shared_ptr<PlayerCharacterData> data = CharacterData();
    if (data && attribute) data->SetAttributeValue(type, attribute->start_value, GetAttributeMax(type));
}

void PlayerCharacterAttribute::GainXP(int xp) {
    if (std::shared_ptr<PlayerCharacterData> data = CharacterData()) data->GainXP(xp);
}

bool PlayerCharacterAttribute::HasAttribute(AttributeType type) const { return GetAttribute(type) != nullptr; }

float PlayerCharacterAttribute::GetAttributeMax(AttributeType type) const {
    const AttributeData* attribute = GetAttribute(type);
    return attribute ? attribute->max_value : 100;
}

const AttributeData* PlayerCharacterAttribute::GetAttribute(AttributeType type) const {
    // The first entry of a type gives its rules here, while UpdateAttributes walks the whole list,
    // so a type listed twice would drift twice a frame.
    for (const auto& attribute : attributes) {
        if (attribute && attribute->type == type) return attribute.get();
    }
    return nullptr;
}

// The floor is applied on reading and the stored product stays raw: factors 0.5 and 0 multiply to
// 0, and the caller gets 0.01.
float PlayerCharacterAttribute::GetSpeedMult() const { return std::max(move_speed_mult, kRunOut); }
float PlayerCharacterAttribute::GetAttackMult() const { return std::max(attack_mult, kRunOut); }

// ---- bonuses

float PlayerCharacterAttribute::GetBonusEffectTotal(BonusType type) const {
    // UpdateAttributes asks this once per listed attribute per frame, so the equipment is walked
    // that often too.
    float total = EquipmentBonus(type);
    total += BonusAura::GetTotalBonus(type, transform().position());
    if (std::shared_ptr<PlayerCharacterData> data = CharacterData()) total += data->GetTotalTimedBonus(type);
    return total;
}

// Read from the saved equipment, so that whatever equips an item is seen at once.
float PlayerCharacterAttribute::EquipmentBonus(BonusType type) const {
    PlayerData* save = PlayerData::Get();
    if (!save || !character || !save->HasEquipInventory(character->player_id)) return 0;
    std::shared_ptr<InventoryData> equip = character->GetEquipData();
    float total = 0;
    for (const auto& [slot, record] : equip->items) {
        const ItemData* item = record ? record->GetItem() : nullptr;
        if (!item) continue;
        for (const auto& bonus : item->equip_bonus) {
            if (bonus && bonus->type == type) total += bonus->value;
        }
    }
    return total;
}

// ---- the frame

void PlayerCharacterAttribute::UpdateAttributes(float rate, float dt) {
    std::shared_ptr<PlayerCharacterData> data = CharacterData();
    if (!data) return;

    for (const auto& attribute : attributes) {
        if (!attribute) continue;
        const float bonus = GetBonusEffectTotal(BonusEffectData::GetAttributeBonusType(attribute->type));
        // The bonus shifts the hourly rate instead of scaling it: at 0.1 game hours per second, a
        // 0.02 s frame, -4 per hour and a bonus of 1, the value changes by 0.1 * 0.02 * -3 =
        // -0.006.
        data->AddAttributeValue(attribute->type, dt * rate * (attribute->value_per_hour + bonus), attribute->max_value);
    }

    // The factors build up by multiplication, so they must restart at 1 each frame; run-out
    // factors 0.5 and 0.8 then give 0.4.
    depleting = false;
    move_speed_mult = 1;
    attack_mult = 1;
    for (const auto& attribute : attributes) {
        // Read afresh from the record, since the health loss below can push Health under the limit
        // during this loop. Health then counts as run out in this frame only if it comes later in
        // the list.
        if (!attribute || data->GetAttributeValue(attribute->type) >= kRunOut) continue;
        move_speed_mult *= attribute->deplete_move_mult;
        attack_mult *= attribute->deplete_attack_mult;
        // The loss is added, so it has to be negative to hurt.
        AddAttribute(AttributeType::Health, rate * attribute->deplete_hp_loss * dt);
        if (attribute->deplete_hp_loss < 0) depleting = true;
    }

    // A player that does not list Health has nothing to die of.
    if (HasAttribute(AttributeType::Health) && data->GetAttributeValue(AttributeType::Health) < kRunOut) {
        if (character) character->Kill();
    }

    // These rates come on top of the normal drift above: hunger falling 4 an hour with a sleep
    // rate of 1 still falls 3.
    if (character && character->IsSleeping()) {
        if (const ActionSleep* sleep = character->GetSleepTarget()) {
            AddAttribute(AttributeType::Health, rate * sleep->sleep_hp_hour * dt);
            AddAttribute(AttributeType::Energy, rate * sleep->sleep_energy_hour * dt);
            AddAttribute(AttributeType::Hunger, rate * sleep->sleep_hunger_hour * dt);
            AddAttribute(AttributeType::Happiness, rate * sleep->sleep_hapiness_hour * dt);
        }
    }
}

}  // namespace Tillora
