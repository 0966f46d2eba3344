/*
 * Carries what an object due to grow back needs across a save; PlayerData keeps these in
 * world_regrowth by uid.
 */
#pragma once
#include <string>

#include "platform/serialization/SaveClass.h"
#include "tillora/core/save/QuaternionData.h"
#include "tillora/core/save/Vector3Data.h"

namespace Tillora {

// An object that will grow back.
struct RegrowthData {
    std::string data_id;   // a craft or spawn definition
    std::string uid;
    std::string scene;
    Vector3Data pos;
    // All zeros until set, which is not the identity rotation; that has w = 1.
    QuaternionData rot;
    int layer = 0;
    float scale = 0;
    float time = 0;   // game hours left
    float probability = 0;

    // Compares floats exactly, so a changed time alone makes two unequal.
    bool operator==(const RegrowthData&) const = default;

    // A field added above needs a line here to be saved.
    static void Describe(platform::SaveClass<RegrowthData>& c) {
        c.Name("Tillora.RegrowthData");
        c.Member("data_id", &RegrowthData::data_id);
        c.Member("uid", &RegrowthData::uid);
        c.Member("scene", &RegrowthData::scene);
        c.Member("pos", &RegrowthData::pos);
        c.Member("rot", &RegrowthData::rot);
        c.Member("layer", &RegrowthData::layer);
        c.Member("scale", &RegrowthData::scale);
        c.Member("time", &RegrowthData::time);
        c.Member("probability", &RegrowthData::probability);
    }
};

}  // namespace Tillora
