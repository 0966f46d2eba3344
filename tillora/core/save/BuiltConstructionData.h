/*
 * Keeps one construction's identity, place and durability as plain values that compare member by
 * member and are registered for saving by Describe.
 */
#pragma once
#include <string>

#include "platform/serialization/SaveClass.h"
#include "tillora/core/save/QuaternionData.h"
#include "tillora/core/save/Vector3Data.h"

namespace Tillora {

// A construction built by a player.
struct BuiltConstructionData {
    std::string uid;
    std::string construction_id;
    std::string scene;
    Vector3Data pos;
    QuaternionData rot;
    float durability = 0;

    // Durability compares as an exact float, so the smallest difference makes two records unequal.
    bool operator==(const BuiltConstructionData&) const = default;

    static void Describe(platform::SaveClass<BuiltConstructionData>& c) {
        c.Name("Tillora.BuiltConstructionData");
        // Each member is registered by hand, so a new field needs its own line here.
        c.Member("uid", &BuiltConstructionData::uid);
        c.Member("construction_id", &BuiltConstructionData::construction_id);
        c.Member("scene", &BuiltConstructionData::scene);
        c.Member("pos", &BuiltConstructionData::pos);
        c.Member("rot", &BuiltConstructionData::rot);
        c.Member("durability", &BuiltConstructionData::durability);
    }
};

}  // namespace Tillora
