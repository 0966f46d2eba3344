#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace platform {
class SceneObject;
}

namespace Tillora {

class CharacterData;
class ConstructionData;
class CraftData;
class ItemData;
class PlantData;

// How each crafted kind (items on the ground, plants, constructions, characters) creates, counts
// and lists its objects. Each kind fills its slots when its module is set up; an empty slot
// creates nothing and counts 0, so the dispatch works before every kind exists.
class CraftedKinds {
public:
    // durability below 0 takes the item's own; uid empty makes none.
    using CreateItemFn = std::function<platform::SceneObject*(const ItemData&, const platform::Vector3&, int quantity,
                                                              float durability, const std::string& uid)>;
    using CreatePlantFn = std::function<platform::SceneObject*(const PlantData&, const platform::Vector3&, int stage)>;
    using CreateConstructionFn = std::function<platform::SceneObject*(const ConstructionData&, const platform::Vector3&)>;
    using CreateCharacterFn = std::function<platform::SceneObject*(const CharacterData&, const platform::Vector3&,
                                                                   const platform::Quaternion&)>;
    using CountFn = std::function<int(const CraftData&, const platform::Vector3&, float)>;
    using ListFn = std::function<std::vector<platform::SceneObject*>(const CraftData&)>;

    struct Kind {
        CountFn count_in_range;
        ListFn get_all_of;
    };

    static CreateItemFn create_item;
    static CreatePlantFn create_plant;
    static CreateConstructionFn create_construction;
    static CreateCharacterFn create_character;
    static Kind items, plants, constructions, characters;

    static platform::SceneObject* CreateItem(const ItemData& data, const platform::Vector3& pos, int quantity,
                                             float durability = -1, const std::string& uid = "");
    static platform::SceneObject* CreatePlant(const PlantData& data, const platform::Vector3& pos, int stage);
    static platform::SceneObject* CreateConstruction(const ConstructionData& data, const platform::Vector3& pos);
    static platform::SceneObject* CreateCharacter(const CharacterData& data, const platform::Vector3& pos,
                                                  const platform::Quaternion& rot);
    // The kind of the definition, or null for none of the four.
    static const Kind* KindOf(const CraftData& data);
    static void Reset();   // empties every slot
};

}  // namespace Tillora
