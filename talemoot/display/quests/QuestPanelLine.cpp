/*
 * Fills one journal line from a quest's data and takes its finished state from the narrative
 * record; the line does not update itself afterwards.
 */
#include "talemoot/display/quests/QuestPanelLine.h"

#include "platform/core/SceneObject.h"
#include "talemoot/narrative/quests/QuestData.h"
#include "talemoot/narrative/save/NarrativeData.h"

namespace Talemoot {

void QuestPanelLine::Declare(platform::Declaration<QuestPanelLine>& d) {
    d.Field("quest_title", &QuestPanelLine::quest_title)
        .Field("quest_text", &QuestPanelLine::quest_text)
        .Field("quest_icon", &QuestPanelLine::quest_icon)
        .Field("quest_completed", &QuestPanelLine::quest_completed)
        .Field("success_sprite", &QuestPanelLine::success_sprite)
        .Field("fail_sprite", &QuestPanelLine::fail_sprite);
}

void QuestPanelLine::SetLine(const QuestData& quest) {
    if (quest_title) quest_title->text = quest.GetTitle();
    if (quest_text) quest_text->text = quest.GetDesc();
    if (quest_icon) {
        quest_icon->sprite = quest.icon;
        quest_icon->gameObject().SetActive(quest.icon != nullptr);
    }
    if (quest_completed) {
        const NarrativeData* record = NarrativeData::Get();
        // Without a record both results are false and the mark stays off.
        const bool completed = record && record->IsQuestCompleted(quest.quest_id);
        const bool failed = record && record->IsQuestFailed(quest.quest_id);
        // A quest still in progress gets the failure sprite too, but the next line switches the
        // mark off. If both results were true, success would win.
        quest_completed->sprite = completed ? success_sprite : fail_sprite;
        quest_completed->gameObject().SetActive(completed || failed);
    }
    // Switched on last, once the contents are set; this also undoes an earlier Hide.
    gameObject().SetActive(true);
}

void QuestPanelLine::Hide() { gameObject().SetActive(false); }

}  // namespace Talemoot
