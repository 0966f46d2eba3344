#pragma once
#include "tillora/core/data/DataEnums.h"
#include "tillora/core/seams/PerPlayer.h"

namespace Tillora {

// What core and world may ask of one player's attributes and bonuses; the player layer implements it.
class PlayerAttributeServices {
public:
    virtual ~PlayerAttributeServices() = default;

    virtual float AttributeValue(AttributeType type) const = 0;        // 0 when the player has none
    virtual void AddAttribute(AttributeType type, float value) = 0;    // clamped to the attribute's range
    virtual float BonusEffectTotal(BonusType type) const = 0;          // equipment, auras and timed bonuses
    // The attribute's current maximum (with bonuses); 0 when the player has no such attribute.
    virtual float AttributeMax(AttributeType) const { return 0; }
    // Some attribute has run out and drains the player's health.
    virtual bool IsDepletingHP() const { return false; }
};

// The players' attribute parts, by player id; each registers itself at creation.
PerPlayer<PlayerAttributeServices>& PlayerAttributes();

}  // namespace Tillora
