/*
 * Keeps a spawned object's definition id, own uid, place and scale as one plain value that
 * describes itself to the serializer.
 */
#pragma once
#include <string>

#include "platform/serialization/SaveClass.h"
#include "tillora/core/save/QuaternionData.h"
#include "tillora/core/save/Vector3Data.h"

namespace Tillora {

// An object spawned from a spawn definition.
struct SpawnedData {
    std::string id;   // the spawn definition
    std::string uid;
    std::string scene;
    Vector3Data pos;
    QuaternionData rot;
    // A default-made record holds scale 0, not 1.
    float scale = 0;

    // Floats compare exactly, with no tolerance; a NaN scale makes a record unequal even to
    // itself.
    bool operator==(const SpawnedData&) const = default;

    static void Describe(platform::SaveClass<SpawnedData>& c) {
        c.Name("Tillora.SpawnedData");
        c.Member("id", &SpawnedData::id);
        c.Member("uid", &SpawnedData::uid);
        c.Member("scene", &SpawnedData::scene);
        c.Member("pos", &SpawnedData::pos);
        c.Member("rot", &SpawnedData::rot);
        c.Member("scale", &SpawnedData::scale);
    }
};

}  // namespace Tillora
