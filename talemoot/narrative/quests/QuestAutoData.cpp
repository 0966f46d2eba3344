/*
 * Runs the quests that start and complete by the player's position. UpdateAll walks the quest list
 * and passes each automatic quest to UpdateAutomatic, which reads its status and applies the
 * region tests; both tests go through the narrative host, so a missing host or player counts as
 * outside.
 */
#include "talemoot/narrative/quests/QuestAutoData.h"

#include "platform/storage/SaveName.h"
#include "talemoot/narrative/seams/NarrativeHost.h"

namespace Talemoot {

namespace {

bool IsPlayerInside(const std::string& region_id, const Actor* player) {
    NarrativeHost* host = Narrative();
    return player && host && host->IsInsideRegionXZ(region_id, *player);
}

}  // namespace

bool QuestAutoData::AreStartConditionsMet(const Actor* player) const {
    return !platform::SaveName::IsBlank(region_start) && IsPlayerInside(region_start, player);
}

bool QuestAutoData::AreConditionsMet(const Actor* player) const {
    return platform::SaveName::IsBlank(region_end) || IsPlayerInside(region_end, player);
}

void QuestAutoData::UpdateAutomatic(const Actor* player) const {
    // The status is read once, so a quest started by this call gets its first Update and end test
    // on the next one.
    const int status = GetQuestStatus();
    if (status == 1) {
        Update();
        if (AreConditionsMet(player)) Complete();
    } else if (status <= 0 && AreStartConditionsMet(player)) {
        Start();
    }
}

void QuestAutoData::UpdateAll(const Actor* player) {
    // A copy: a hook may load more quests into the list.
    const List quests = GetAll();
    for (const auto& quest : quests) {
        // The cast gives null for plain quests and for empty entries, so both are skipped.
        if (auto* automatic = dynamic_cast<const QuestAutoData*>(quest.get())) automatic->UpdateAutomatic(player);
    }
}

void QuestAutoData::Declare(platform::Declaration<QuestAutoData>& d) {
    d.Inherit<QuestData>().Field("region_start", &QuestAutoData::region_start).Field("region_end", &QuestAutoData::region_end);
}

}  // namespace Talemoot
