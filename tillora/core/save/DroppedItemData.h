/*
 * Keeps what lies where, how many and how worn as plain values, with a comparison and the list of
 * members to save.
 */
#pragma once
#include <string>

#include "platform/serialization/SaveClass.h"
#include "tillora/core/save/Vector3Data.h"

namespace Tillora {

// An item lying in a scene.
struct DroppedItemData {
    std::string uid;
    std::string item_id;
    std::string scene;
    Vector3Data pos;
    int quantity = 0;
    float durability = 0;

    // Equality covers the uid too, so two drops with the same content but different uids differ.
    bool operator==(const DroppedItemData&) const = default;

    static void Describe(platform::SaveClass<DroppedItemData>& c) {
        c.Name("Tillora.DroppedItemData");
        c.Member("uid", &DroppedItemData::uid);
        c.Member("item_id", &DroppedItemData::item_id);
        c.Member("scene", &DroppedItemData::scene);
        c.Member("pos", &DroppedItemData::pos);
        c.Member("quantity", &DroppedItemData::quantity);
        c.Member("durability", &DroppedItemData::durability);
    }
};

}  // namespace Tillora
