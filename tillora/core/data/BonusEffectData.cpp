/*
 * Maps a player attribute to the bonus type that helps it, and gives None for an attribute without
 * a case.
 */
#include "tillora/core/data/BonusEffectData.h"

namespace Tillora {

BonusType BonusEffectData::GetAttributeBonusType(AttributeType type) {
    switch (type) {
        case AttributeType::Health: return BonusType::HealthUp;
        case AttributeType::Energy: return BonusType::EnergyUp;
        case AttributeType::Happiness: return BonusType::HappyUp;
        case AttributeType::Hunger: return BonusType::HungerUp;
        case AttributeType::Thirst: return BonusType::ThirstUp;
        // Heat pairs with cold resistance, the one case not named as a raise.
        case AttributeType::Heat: return BonusType::ColdResist;
        default: return BonusType::None;
    }
}

}  // namespace Tillora
