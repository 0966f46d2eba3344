/*
 * Keeps a sowed plant's identity, place and growth stage as one plain value that compares member
 * by member and describes itself to the serializer.
 */
#pragma once
#include <string>

#include "platform/serialization/SaveClass.h"
#include "tillora/core/save/QuaternionData.h"
#include "tillora/core/save/Vector3Data.h"

namespace Tillora {

// A plant sowed by a player.
struct SowedPlantData {
    std::string uid;
    std::string plant_id;
    std::string scene;
    Vector3Data pos;
    QuaternionData rot;
    // The initializer matters: without it a default-made record would hold an indeterminate stage,
    // and comparing it would be undefined.
    int growth_stage = 0;

    bool operator==(const SowedPlantData&) const = default;

    static void Describe(platform::SaveClass<SowedPlantData>& c) {
        c.Name("Tillora.SowedPlantData");
        c.Member("uid", &SowedPlantData::uid);
        c.Member("plant_id", &SowedPlantData::plant_id);
        c.Member("scene", &SowedPlantData::scene);
        c.Member("pos", &SowedPlantData::pos);
        c.Member("rot", &SowedPlantData::rot);
        c.Member("growth_stage", &SowedPlantData::growth_stage);
    }
};

}  // namespace Tillora
