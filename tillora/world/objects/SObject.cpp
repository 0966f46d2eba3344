/*
 * Sorts a definition by its dynamic type and hands the call to the crafted or the spawned side.
 * Loot exists only for creation: it is turned into an item on the ground and cannot be counted.
 */
#include "tillora/world/objects/SObject.h"

#include <limits>

#include "platform/random/Random.h"
#include "tillora/core/data/LootData.h"
#include "tillora/core/data/SpawnData.h"
#include "tillora/world/objects/CraftedKinds.h"
#include "tillora/world/objects/Craftable.h"
#include "tillora/world/objects/Spawnable.h"

namespace Tillora {

int SObject::CountSceneObjects(const IdData* data, const platform::Vector3& pos, float range) {
    // A dynamic_cast of null gives null, so null data falls through both tests to 0.
    if (const auto* craft = dynamic_cast<const CraftData*>(data)) return Craftable::CountSceneObjects(craft, pos, range);
    if (const auto* spawn = dynamic_cast<const SpawnData*>(data)) return Spawnable::CountInRange(*spawn, pos, range);
    return 0;
}

int SObject::CountSceneObjects(const IdData* data) {
    return CountSceneObjects(data, platform::Vector3::zero, std::numeric_limits<float>::max());
}

platform::SceneObject* SObject::Create(const SData* data, const platform::Vector3& pos) {
    if (const auto* craft = dynamic_cast<const CraftData*>(data)) return Craftable::Create(craft, pos);
    if (const auto* spawn = dynamic_cast<const SpawnData*>(data)) return Spawnable::Create(*spawn, pos);
    if (const auto* loot = dynamic_cast<const LootData*>(data)) {
        // With a probability of 0.25 a draw of 0.2 drops the item and 0.3 gives null. The draw
        // comes first, so loot without an item still uses up a random number.
        if (platform::Random::Value() <= loot->probability && loot->item)
            return CraftedKinds::CreateItem(*loot->item, pos, loot->quantity);
    }
    return nullptr;
}

}  // namespace Tillora
