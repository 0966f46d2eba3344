/*
 * Reads and changes one player's saved tables, which Get reaches through the current player data.
 * Attributes pass through a clamp before they are stored, and craft and kill counts share AddCount
 * and CountOf, so both follow the same rules. Lookups of a missing entry give 0 or false and add
 * nothing to the tables.
 */
#include "tillora/core/save/PlayerCharacterData.h"

#include <algorithm>

#include "tillora/core/save/PlayerData.h"

namespace Tillora {

namespace {

// With a max of 100, 120 is stored as 100 and -5 as 0.
float Clamped(float value, float max) { return value < 0 ? 0 : std::min(value, max); }

void AddCount(KeyedTable<std::string, int>& table, const std::string& id, int value) {
    if (id.empty()) return;
    const int* present = table.Find(id);
    const int total = present ? *present + value : value;
    // A count of 2 changed by -3 drops its entry rather than storing -1, so an entry in the table
    // means at least one.
    if (total <= 0) {
        table.Remove(id);
    } else {
        table.Set(id, total);
    }
}

int CountOf(const KeyedTable<std::string, int>& table, const std::string& id) {
    const int* present = table.Find(id);
    return present ? *present : 0;
}

}  // namespace

std::shared_ptr<PlayerCharacterData> PlayerCharacterData::Get(int player_id) {
    PlayerData* data = PlayerData::Get();
    return data ? data->GetPlayerCharacter(player_id) : nullptr;
}

void PlayerCharacterData::FixData() {
    // Tables are never missing here: a file without one reads as an empty table.
}

bool PlayerCharacterData::HasAttribute(AttributeType type) const { return attributes.Contains(type); }

float PlayerCharacterData::GetAttributeValue(AttributeType type) const {
    const float* value = attributes.Find(type);
    return value ? *value : 0;
}

void PlayerCharacterData::SetAttributeValue(AttributeType type, float value, float max) {
    attributes.Set(type, Clamped(value, max));
}

void PlayerCharacterData::AddAttributeValue(AttributeType type, float value, float max) {
    const float* present = attributes.Find(type);
    // A missing attribute counts as 0 and is created by the call.
    attributes.Set(type, Clamped(present ? *present + value : value, max));
}

void PlayerCharacterData::AddTimedBonus(BonusType type, float value, float duration) {
    auto present = FindRecord(timed_bonus_effects, type);
    // Only time decides: a bonus with 30 left stays against a new one of 20 even if the new value
    // is higher, and a tie keeps the present one. A longer bonus replaces the value and does not
    // add to it.
    if (present && present->time >= duration) return;
    auto bonus = std::make_shared<TimedBonusData>();
    bonus->bonus = type;
    bonus->time = duration;
    bonus->value = value;
    timed_bonus_effects.Set(type, std::move(bonus));
}

void PlayerCharacterData::RemoveTimedBonus(BonusType type) { timed_bonus_effects.Remove(type); }

float PlayerCharacterData::GetTotalTimedBonus(BonusType type) const {
    auto bonus = FindRecord(timed_bonus_effects, type);
    // A bonus whose time has run out counts as 0 even while its entry is still in the table.
    return bonus && bonus->time > 0 ? bonus->value : 0;
}

void PlayerCharacterData::GainXP(int amount) { xp += amount; }

void PlayerCharacterData::UnlockID(const std::string& id) {
    if (!id.empty()) unlocked_ids.Set(id, true);
}

void PlayerCharacterData::RemoveUnlockedID(const std::string& id) { unlocked_ids.Remove(id); }

bool PlayerCharacterData::IsIDUnlocked(const std::string& id) const {
    const bool* unlocked = unlocked_ids.Find(id);
    // An entry stored as false counts as locked, so presence alone is not enough.
    return unlocked && *unlocked;
}

void PlayerCharacterData::AddCraftCount(const std::string& craft_id, int value) { AddCount(crafted_count, craft_id, value); }
int PlayerCharacterData::GetCraftCount(const std::string& craft_id) const { return CountOf(crafted_count, craft_id); }
void PlayerCharacterData::ResetCraftCount(const std::string& craft_id) { crafted_count.Remove(craft_id); }
// Without an id, the reset clears the counts of all crafted things.
void PlayerCharacterData::ResetCraftCount() { crafted_count.Clear(); }

void PlayerCharacterData::AddKillCount(const std::string& craft_id, int value) { AddCount(kill_count, craft_id, value); }
int PlayerCharacterData::GetKillCount(const std::string& craft_id) const { return CountOf(kill_count, craft_id); }
void PlayerCharacterData::ResetKillCount(const std::string& craft_id) { kill_count.Remove(craft_id); }
void PlayerCharacterData::ResetKillCount() { kill_count.Clear(); }

void PlayerCharacterData::AddPet(const std::string& uid, const std::string& pet_id) {
    auto pet = std::make_shared<PlayerPetData>();
    pet->pet_id = pet_id;
    pet->uid = uid;
    // The uid is both the key and a field of the record, so the two must stay equal. Adding a uid
    // again replaces the earlier pet record.
    pets.Set(uid, std::move(pet));
}

void PlayerCharacterData::RemovePet(const std::string& uid) { pets.Remove(uid); }

}  // namespace Tillora
