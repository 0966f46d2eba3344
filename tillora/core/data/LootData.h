/*
 * Ties an item to a quantity and a probability, as data that assets can declare.
 */
#pragma once
#include "tillora/core/data/ItemData.h"
#include "tillora/core/data/SData.h"

namespace Tillora {

// One possible drop of a destructible.
class LootData : public SData {
public:
    AssetRef<ItemData> item;
    int quantity = 1;
    float probability = 1;

    // SData declares no fields, so these three are all that a drop has.
    static void Declare(platform::Declaration<LootData>& d) {
        d.Inherit<SData>()
            .Field("item", &LootData::item)
            .Field("quantity", &LootData::quantity)
            .Field("probability", &LootData::probability);
    }
};

}  // namespace Tillora
