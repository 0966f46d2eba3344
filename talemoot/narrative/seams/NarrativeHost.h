#pragma once
#include <memory>
#include <string>
#include <vector>

namespace Talemoot {

class Actor;
class ActorData;
class QuestData;

// What the definitions (actors, quests) ask of the narrative manager: its lists of loaded
// definitions, the quest state changes (which raise the quest notifications), and where the
// player stands relative to a region. The manager registers itself while it exists; without it
// the lists are empty, quest changes do nothing and no region holds anyone.
class NarrativeHost {
public:
    virtual ~NarrativeHost() = default;

    virtual std::vector<std::shared_ptr<const ActorData>>& ActorList() = 0;
    virtual std::vector<std::shared_ptr<const QuestData>>& QuestList() = 0;

    virtual void StartQuest(const QuestData& quest) = 0;
    virtual void CompleteQuest(const QuestData& quest) = 0;
    virtual void FailQuest(const QuestData& quest) = 0;
    virtual void CancelQuest(const QuestData& quest) = 0;
    virtual int GetQuestStatus(const QuestData& quest) = 0;
    virtual void AddQuestProgress(const QuestData& quest, const std::string& progress, int value) = 0;
    virtual void SetQuestProgress(const QuestData& quest, const std::string& progress, int value) = 0;
    virtual int GetQuestProgress(const QuestData& quest, const std::string& progress) = 0;

    // The region of that id exists and the actor's position lies strictly inside its bounds on
    // the x and z axes.
    virtual bool IsInsideRegionXZ(const std::string& region_id, const Actor& actor) = 0;
};

NarrativeHost* Narrative();   // null while no manager exists
void SetNarrative(NarrativeHost* host);

}  // namespace Talemoot
