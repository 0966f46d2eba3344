/*
 * A table of static function slots that stands between code holding a definition and the classes
 * that make its objects. Creation goes through the four create functions, while counting and
 * listing go through the Kind that KindOf picks. The slots start empty and are shared by the whole
 * program, so a kind has to fill its own before its objects can be made or counted.
 */
#include "tillora/world/objects/CraftedKinds.h"

#include "tillora/core/data/CharacterData.h"
#include "tillora/core/data/ConstructionData.h"
#include "tillora/core/data/ItemData.h"
#include "tillora/core/data/PlantData.h"

namespace Tillora {

CraftedKinds::CreateItemFn CraftedKinds::create_item;
CraftedKinds::CreatePlantFn CraftedKinds::create_plant;
CraftedKinds::CreateConstructionFn CraftedKinds::create_construction;
CraftedKinds::CreateCharacterFn CraftedKinds::create_character;
CraftedKinds::Kind CraftedKinds::items;
CraftedKinds::Kind CraftedKinds::plants;
CraftedKinds::Kind CraftedKinds::constructions;
CraftedKinds::Kind CraftedKinds::characters;

platform::SceneObject* CraftedKinds::CreateItem(const ItemData& data, const platform::Vector3& pos, int quantity,
                                                float durability, const std::string& uid) {
    // Null therefore also means that no creator is registered, and callers have to check the
    // result.
    return create_item ? create_item(data, pos, quantity, durability, uid) : nullptr;
}

platform::SceneObject* CraftedKinds::CreatePlant(const PlantData& data, const platform::Vector3& pos, int stage) {
    return create_plant ? create_plant(data, pos, stage) : nullptr;
}

platform::SceneObject* CraftedKinds::CreateConstruction(const ConstructionData& data, const platform::Vector3& pos) {
    return create_construction ? create_construction(data, pos) : nullptr;
}

platform::SceneObject* CraftedKinds::CreateCharacter(const CharacterData& data, const platform::Vector3& pos,
                                                     const platform::Quaternion& rot) {
    return create_character ? create_character(data, pos, rot) : nullptr;
}

// The returned pointer refers to a static member, so it stays valid after Reset, but its two
// functions may be empty and need a test before each call.
const CraftedKinds::Kind* CraftedKinds::KindOf(const CraftData& data) {
    if (data.GetItem()) return &items;
    if (data.GetPlant()) return &plants;
    if (data.GetConstruction()) return &constructions;
    if (data.GetCharacter()) return &characters;
    return nullptr;
}

void CraftedKinds::Reset() {
    create_item = nullptr;
    create_plant = nullptr;
    create_construction = nullptr;
    create_character = nullptr;
    // The assignment runs from right to left, so all four kinds end as copies of one empty Kind.
    items = plants = constructions = characters = Kind{};
}

}  // namespace Tillora
