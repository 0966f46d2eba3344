#pragma once
#include <memory>
#include <string>

#include "platform/serialization/SaveClass.h"
#include "tillora/core/data/DataEnums.h"
#include "tillora/core/save/KeyedTable.h"
#include "tillora/core/save/PlayerPetData.h"
#include "tillora/core/save/TimedBonusData.h"
#include "tillora/core/save/Vector3Data.h"

namespace Tillora {

// One player's save record, kept in the save data by player id.
class PlayerCharacterData {
public:
    int player_id = 0;      // 0 for the first player
    Vector3Data position;
    int gold = 0;
    int xp = 0;
    KeyedTable<AttributeType, float> attributes;
    RecordTable<BonusType, TimedBonusData> timed_bonus_effects;   // at most one per bonus type
    KeyedTable<std::string, int> crafted_count;                   // no entry is 0 or less
    KeyedTable<std::string, int> kill_count;                      // no entry is 0 or less
    KeyedTable<std::string, bool> unlocked_ids;
    RecordTable<std::string, PlayerPetData> pets;                 // by the pet's uid

    PlayerCharacterData() = default;
    explicit PlayerCharacterData(int player_id_) : player_id(player_id_) {}

    // The record of the id in the current save data, created when missing; null without save data.
    static std::shared_ptr<PlayerCharacterData> Get(int player_id);
    void FixData();

    // ---- attributes, stored clamped to 0 and max
    bool HasAttribute(AttributeType type) const;
    float GetAttributeValue(AttributeType type) const;
    void SetAttributeValue(AttributeType type, float value, float max);
    void AddAttributeValue(AttributeType type, float value, float max);

    // ---- timed bonuses: a shorter bonus never replaces a longer one
    void AddTimedBonus(BonusType type, float value, float duration);
    void RemoveTimedBonus(BonusType type);
    float GetTotalTimedBonus(BonusType type) const;

    // ---- experience and learning
    void GainXP(int amount);
    void UnlockID(const std::string& id);
    void RemoveUnlockedID(const std::string& id);
    bool IsIDUnlocked(const std::string& id) const;

    // ---- counts of things crafted and killed
    void AddCraftCount(const std::string& craft_id, int value);
    int GetCraftCount(const std::string& craft_id) const;
    void ResetCraftCount(const std::string& craft_id);
    void ResetCraftCount();
    void AddKillCount(const std::string& craft_id, int value);
    int GetKillCount(const std::string& craft_id) const;
    void ResetKillCount(const std::string& craft_id);
    void ResetKillCount();

    // ---- pets
    void AddPet(const std::string& uid, const std::string& pet_id);
    void RemovePet(const std::string& uid);

    static void Describe(platform::SaveClass<PlayerCharacterData>& c) {
        c.Name("Tillora.PlayerCharacterData");
        c.Member("player_id", &PlayerCharacterData::player_id);
        c.Member("position", &PlayerCharacterData::position);
        c.Member("gold", &PlayerCharacterData::gold);
        c.Member("xp", &PlayerCharacterData::xp);
        c.Member("attributes", &PlayerCharacterData::attributes);
        c.Member("timed_bonus_effects", &PlayerCharacterData::timed_bonus_effects);
        c.Member("crafted_count", &PlayerCharacterData::crafted_count);
        c.Member("kill_count", &PlayerCharacterData::kill_count);
        c.Member("unlocked_ids", &PlayerCharacterData::unlocked_ids);
        c.Member("pets", &PlayerCharacterData::pets);
    }
};

}  // namespace Tillora
