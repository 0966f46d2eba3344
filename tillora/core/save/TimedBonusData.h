#pragma once
#include "platform/serialization/SaveClass.h"
#include "tillora/core/data/DataEnums.h"

namespace Tillora {

// One timed bonus of a player; the game controller counts `time` down.
struct TimedBonusData {
    BonusType bonus = BonusType::None;
    float time = 0;    // game hours left
    float value = 0;

    bool operator==(const TimedBonusData&) const = default;

    static void Describe(platform::SaveClass<TimedBonusData>& c) {
        c.Name("Tillora.TimedBonusData");
        c.Member("bonus", &TimedBonusData::bonus);
        c.Member("time", &TimedBonusData::time);
        c.Member("value", &TimedBonusData::value);
    }
};

}  // namespace Tillora
