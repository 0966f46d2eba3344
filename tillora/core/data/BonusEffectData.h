#pragma once
#include <string>

#include "platform/content/Declaration.h"
#include "tillora/core/data/AssetTypes.h"
#include "tillora/core/data/DataEnums.h"

namespace Tillora {

// One bonus (of equipment or food).
class BonusEffectData : public platform::DataAsset {
public:
    std::string effect_id;
    BonusType type = BonusType::None;
    float value = 0;

    // The bonus that raises an attribute; None for attributes that none raises.
    static BonusType GetAttributeBonusType(AttributeType type);

    static void Declare(platform::Declaration<BonusEffectData>& d) {
        d.Field("effect_id", &BonusEffectData::effect_id)
            .Field("type", &BonusEffectData::type)
            .Field("value", &BonusEffectData::value);
    }
};

}  // namespace Tillora
