/*
 * Keeps a character's uid, scene, position and rotation as one plain value that compares member by
 * member and describes itself to the serializer.
 */
#pragma once
#include <string>

#include "platform/serialization/SaveClass.h"
#include "tillora/core/save/QuaternionData.h"
#include "tillora/core/save/Vector3Data.h"

namespace Tillora {

// The last place of a character that the scene itself holds.
struct SceneObjectData {
    std::string uid;
    std::string scene;
    Vector3Data pos;
    QuaternionData rot;

    bool operator==(const SceneObjectData&) const = default;

    // Must be kept in step with the fields: one left out here would still count in operator==.
    static void Describe(platform::SaveClass<SceneObjectData>& c) {
        c.Name("Tillora.SceneObjectData");
        c.Member("uid", &SceneObjectData::uid);
        c.Member("scene", &SceneObjectData::scene);
        c.Member("pos", &SceneObjectData::pos);
        c.Member("rot", &SceneObjectData::rot);
    }
};

}  // namespace Tillora
