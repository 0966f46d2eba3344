#pragma once
#include <memory>
#include <vector>

#include "platform/content/Declaration.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "tillora/core/data/AssetTypes.h"
#include "tillora/core/data/AttributeData.h"
#include "tillora/core/seams/PlayerAttributeServices.h"
#include "tillora/player/seams/PlayerAttributePart.h"

namespace Tillora {

class PlayerCharacter;
class PlayerCharacterData;

// The player's vital attributes, bonuses and experience. The values live in the player's save
// record; this part lists which attributes the player has, runs them down with game time, slows,
// weakens and hurts the player while some have run out, kills it at zero health, restores them
// while it sleeps, and adds up what equipment, auras and timed effects give.
class PlayerCharacterAttribute : public platform::Behaviour, public PlayerAttributeServices, public PlayerAttributePart {
public:
    std::vector<AssetRef<AttributeData>> attributes;   // the attributes this player has, with their rules
    platform::Ref<PlayerCharacter> character;           // on the same object
    float move_speed_mult = 1;   // product of the run-out attributes' move factors, each frame
    float attack_mult = 1;       // product of their attack factors
    bool depleting = false;      // some run-out attribute is taking health

    static constexpr float kRunOut = 0.01f;   // a value below this has run out

    float GetAttributeValue(AttributeType type) const;   // 0 when nothing is stored
    // The three writers change only the attributes this player lists, clamped to 0 and the maximum.
    void AddAttribute(AttributeType type, float value) override;
    void SetAttribute(AttributeType type, float value);
    void ResetAttribute(AttributeType type) override;
    void GainXP(int xp);
    bool HasAttribute(AttributeType type) const;
    float GetAttributeMax(AttributeType type) const;    // 100 for an attribute not listed
    float AttributeMax(AttributeType type) const override { return GetAttributeMax(type); }
    const AttributeData* GetAttribute(AttributeType type) const;
    // Equipment, auras strictly within range of the player, and the timed bonus of the type.
    float GetBonusEffectTotal(BonusType type) const;
    float GetSpeedMult() const override;
    float GetAttackMult() const override;
    bool IsDepletingHP() const override { return depleting; }

    std::shared_ptr<PlayerCharacterData> CharacterData() const;   // null without save data
    PlayerCharacter* GetCharacter() const { return character.get(); }

    // ---- what core and world ask
    float AttributeValue(AttributeType type) const override { return GetAttributeValue(type); }
    float BonusEffectTotal(BonusType type) const override { return GetBonusEffectTotal(type); }

    // One frame of `dt` real seconds at `rate` game hours per real second: decay and bonuses,
    // the effects of run-out attributes, death at zero health, and what sleep restores.
    void UpdateAttributes(float rate, float dt);

    static void Declare(platform::Declaration<PlayerCharacterAttribute>& d);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    float EquipmentBonus(BonusType type) const;
    void Register();

    bool registered = false;
};

}  // namespace Tillora
