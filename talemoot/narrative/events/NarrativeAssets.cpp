/*
 * Sorts an asset by its actual type and hands it to the matching loader.
 */
#include "talemoot/narrative/events/NarrativeAssets.h"

#include "talemoot/narrative/actors/ActorData.h"
#include "talemoot/narrative/quests/QuestData.h"

namespace Talemoot {

void NarrativeAssets::Load(const std::shared_ptr<const platform::DataAsset>& data) {
    // Null or any other kind of asset fails both casts and is ignored.
    if (auto actor = std::dynamic_pointer_cast<const ActorData>(data)) ActorData::Load(actor);
    if (auto quest = std::dynamic_pointer_cast<const QuestData>(data)) QuestData::Load(quest);
}

}  // namespace Talemoot
