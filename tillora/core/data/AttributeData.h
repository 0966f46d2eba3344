#pragma once
#include <string>

#include "platform/content/Declaration.h"
#include "tillora/core/data/AssetTypes.h"
#include "tillora/core/data/DataEnums.h"

namespace Tillora {

// Settings of one player attribute.
class AttributeData : public platform::DataAsset {
public:
    AttributeType type = AttributeType::None;
    std::string title;
    float start_value = 100;
    float max_value = 100;
    float value_per_hour = -100;     // change per game hour
    float deplete_hp_loss = -100;    // health change per game hour while run out (below 0.01)
    float deplete_move_mult = 1;     // move speed factor while run out
    float deplete_attack_mult = 1;   // attack factor while run out

    static void Declare(platform::Declaration<AttributeData>& d) {
        d.Field("type", &AttributeData::type)
            .Field("title", &AttributeData::title)
            .Field("start_value", &AttributeData::start_value)
            .Field("max_value", &AttributeData::max_value)
            .Field("value_per_hour", &AttributeData::value_per_hour)
            .Field("deplete_hp_loss", &AttributeData::deplete_hp_loss)
            .Field("deplete_move_mult", &AttributeData::deplete_move_mult)
            .Field("deplete_attack_mult", &AttributeData::deplete_attack_mult);
    }
};

}  // namespace Tillora
