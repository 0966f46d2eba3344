#pragma once
#include <string>

#include "platform/serialization/SaveClass.h"
#include "tillora/core/save/QuaternionData.h"
#include "tillora/core/save/Vector3Data.h"

namespace Tillora {

// A character created at run time (built from an item, tamed, or made by code).
struct TrainedCharacterData {
    std::string uid;
    std::string character_id;
    std::string scene;
    Vector3Data pos;
    QuaternionData rot;

    bool operator==(const TrainedCharacterData&) const = default;

    static void Describe(platform::SaveClass<TrainedCharacterData>& c) {
        c.Name("Tillora.TrainedCharacterData");
        c.Member("uid", &TrainedCharacterData::uid);
        c.Member("character_id", &TrainedCharacterData::character_id);
        c.Member("scene", &TrainedCharacterData::scene);
        c.Member("pos", &TrainedCharacterData::pos);
        c.Member("rot", &TrainedCharacterData::rot);
    }
};

}  // namespace Tillora
