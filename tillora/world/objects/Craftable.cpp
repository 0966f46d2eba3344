/*
 * Holds what the crafted kinds share: one list of live objects, plus creation, counting and
 * removal that start from a definition or an object of unknown kind. Calls that start from a
 * definition go to the matching slot of CraftedKinds, so this code needs no knowledge of the
 * concrete classes. Awake and OnDestroy keep the list, and a subclass that overrides them has to
 * call these versions or its objects are missing from GetNearest.
 */
#include "tillora/world/objects/Craftable.h"

#include <algorithm>
#include <limits>

#include "tillora/core/data/CharacterData.h"
#include "tillora/core/data/ConstructionData.h"
#include "tillora/core/data/ItemData.h"
#include "tillora/core/data/PlantData.h"
#include "tillora/world/destruct/Destructible.h"
#include "tillora/world/objects/CraftedKinds.h"
#include "tillora/world/selectable/Selectable.h"

namespace Tillora {

std::vector<Craftable*> Craftable::craftable_list;

void Craftable::Awake() {
    if (!registered) craftable_list.push_back(this);
    registered = true;
    cselect = GetComponent<Selectable>();
}

void Craftable::OnDestroy() {
    if (registered) std::erase(craftable_list, this);
    registered = false;
}

void Craftable::Destroy() {
    if (Destructible* destruct = GetComponent<Destructible>()) {
        destruct->Kill();
    } else if (!DestroyAsKind()) {
        if (!cselect) cselect = GetComponent<Selectable>();   // added after this component
        if (Selectable* select = cselect.get()) select->Destroy(0);
    }
}

platform::SceneObject* Craftable::Create(const CraftData* data, const platform::Vector3& pos) {
    if (!data) return nullptr;
    // The first kind that answers decides, in the same order as CraftedKinds::KindOf, so a
    // definition is created and counted as the same kind.
    if (const ItemData* item = data->GetItem()) return CraftedKinds::CreateItem(*item, pos, 1);
    if (const PlantData* plant = data->GetPlant()) return CraftedKinds::CreatePlant(*plant, pos, -1);
    if (const ConstructionData* construction = data->GetConstruction()) return CraftedKinds::CreateConstruction(*construction, pos);
    if (const CharacterData* character = data->GetCharacter())
        return CraftedKinds::CreateCharacter(*character, pos, platform::Quaternion::Euler(0, 180, 0));
    return nullptr;
}

Craftable* Craftable::GetNearest(const platform::Vector3& pos, float range) {
    Craftable* best = nullptr;
    float bound = range;
    for (Craftable* c : craftable_list) {
        const float d = platform::Vector3::Distance(c->transform().position(), pos);
        // The bound shrinks with each hit: with range 10 and objects at 8, 5 and 5 it goes 10, 8,
        // 5, and the second 5 fails the strict test. Unlike KindQueries::Nearest, this does not
        // ask whether a construction is built.
        if (d < bound) {
            bound = d;
            best = c;
        }
    }
    return best;
}

int Craftable::CountSceneObjects(const CraftData* data, const platform::Vector3& pos, float range) {
    if (!data) return 0;
    const CraftedKinds::Kind* kind = CraftedKinds::KindOf(*data);
    // The slot is tested before the call because calling an empty std::function throws.
    return kind && kind->count_in_range ? kind->count_in_range(*data, pos, range) : 0;
}

int Craftable::CountSceneObjects(const CraftData* data) {
    // The largest float as range lets ordinary distances pass, so measuring from the origin
    // excludes nothing by position.
    return CountSceneObjects(data, platform::Vector3::zero, std::numeric_limits<float>::max());
}

std::vector<platform::SceneObject*> Craftable::GetAllObjectsOf(const CraftData* data) {
    if (!data) return {};
    const CraftedKinds::Kind* kind = CraftedKinds::KindOf(*data);
    return kind && kind->get_all_of ? kind->get_all_of(*data) : std::vector<platform::SceneObject*>{};
}

}  // namespace Tillora
