#pragma once
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/content/Declaration.h"
#include "platform/core/Callback.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "talemoot/narrative/actors/ActorData.h"
#include "talemoot/narrative/quests/QuestData.h"
#include "talemoot/narrative/seams/NarrativeHost.h"
#include "talemoot/narrative/services/NarrativeSounds.h"

namespace Talemoot {

class DialogueMessage;
class NarrativeData;
class QuestAutoData;
class NarrativeEvent;
class NarrativeEventLine;

// The scene singleton that runs the narrative: of the triggered events it starts the most urgent
// when none runs, feeds the running event's lines one after the other with their waits, pauses
// and messages, and ends the event when its lines are used up. While idle it runs the automatic
// quests. It shows nothing: displays follow its notifications.
class NarrativeManager : public platform::Behaviour, public NarrativeHost {
public:
    // ---- notifications
    platform::Callback<NarrativeEvent*> onEventStart, onEventEnd;
    platform::Callback<NarrativeEventLine*, DialogueMessage*> onDialogueMessageStart, onDialogueMessageEnd;
    platform::Callback<> onPauseGameplay, onUnpauseGameplay;
    platform::Callback<const std::string&, const Sound&, float> onPlaySFX, onPlayMusic;
    platform::Callback<const std::string&> onStopMusic;
    platform::Callback<const QuestData*> onQuestStart, onQuestComplete, onQuestFail, onQuestCancel;

    // ---- settings
    bool use_custom_audio = false;   // only the listeners play the sounds
    std::vector<std::shared_ptr<const ActorData>> actor_list;
    std::vector<std::shared_ptr<const QuestData>> quest_list;

    static NarrativeManager* Get();
    static bool IsActive();   // a manager exists and is enabled
    static bool IsReady();    // active and no event runs

    // ---- events
    void AddToTriggerList(NarrativeEvent* event);
    bool IsInTriggerList(const NarrativeEvent* event) const;
    NarrativeEvent* GetPriorityTriggerList();
    void StartEvent(NarrativeEvent* event);
    void StopEvent();
    void StartEventLine(NarrativeEventLine* line);
    void StopEventLine();
    void StartDialogue(DialogueMessage* message);
    void StopDialogue();
    void SelectChoice(int choice_index);
    bool IsRunning() const { return running_; }
    NarrativeEvent* GetCurrent() const;
    NarrativeEventLine* GetCurrentLine() const { return current_event_line; }
    DialogueMessage* GetCurrentMessage() const;
    const ActorData* GetCurrentActor() const { return current_actor.get(); }
    // An event that leaves the scene leaves the trigger list and, when it runs, is stopped.
    void ForgetEvent(const NarrativeEvent* event);

    // ---- quests; a missing quest is ignored, or answers 0
    void StartQuest(const QuestData& quest) override;
    void CompleteQuest(const QuestData& quest) override;
    void FailQuest(const QuestData& quest) override;
    void CancelQuest(const QuestData& quest) override;
    int GetQuestStatus(const QuestData& quest) override;
    void AddQuestProgress(const QuestData& quest, const std::string& progress, int value) override;
    void SetQuestProgress(const QuestData& quest, const std::string& progress, int value) override;
    int GetQuestProgress(const QuestData& quest, const std::string& progress) override;
    void StartQuest(const QuestData* quest) { if (quest) StartQuest(*quest); }
    void CompleteQuest(const QuestData* quest) { if (quest) CompleteQuest(*quest); }
    void FailQuest(const QuestData* quest) { if (quest) FailQuest(*quest); }
    void CancelQuest(const QuestData* quest) { if (quest) CancelQuest(*quest); }
    int GetQuestStatus(const QuestData* quest) { return quest ? GetQuestStatus(*quest) : 0; }

    // ---- sound
    void PlaySFX(const std::string& channel, const Sound& sound, float vol);
    void PlayMusic(const std::string& channel, const Sound& sound, float vol);
    void StopMusic(const std::string& channel);

    // ---- random values (not saved)
    // A whole number from min to max, both included; max below min gives min.
    void RollRandomValue(const std::string& id, int min, int max);
    int GetRandomValue(const std::string& id) const;

    // ---- what the definitions ask (NarrativeHost)
    std::vector<std::shared_ptr<const ActorData>>& ActorList() override { return actor_list; }
    std::vector<std::shared_ptr<const QuestData>>& QuestList() override { return quest_list; }
    bool IsInsideRegionXZ(const std::string& region_id, const Actor& actor) override;

    // Run-time state, for displays and tests.
    float GetEventTimer() const { return event_timer; }
    float GetPauseDuration() const { return pause_duration; }
    bool IsPaused() const { return is_paused; }

    static void Declare(platform::Declaration<NarrativeManager>& d);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Purge();                // drops events whose objects were destroyed
    void MoveQuest(const QuestData& quest, bool allowed, void (NarrativeData::*apply)(const std::string&),
                   const platform::Callback<const QuestData*>& notice, void (QuestAutoData::*hook)() const);
    void RunDeferredStart();

    platform::Ref<NarrativeEvent> current_event;
    NarrativeEventLine* current_event_line = nullptr;   // a line of current_event
    platform::Ref<DialogueMessage> current_message;
    std::shared_ptr<const ActorData> current_actor;
    std::vector<platform::Ref<NarrativeEvent>> trigger_list;
    std::deque<NarrativeEventLine*> event_line_queue;   // lines of current_event
    std::map<std::string, int> random_values;
    float event_timer = 0;
    float pause_duration = 0;
    bool is_paused = false;
    bool should_unpause = false;

    bool running_ = false;            // an event runs (its object may have been destroyed since)
    bool message_shown_ = false;      // a message is current (it may have been destroyed since)
    int starting_ = 0;                // depth of event and line starts in progress
    platform::Ref<NarrativeEvent> deferred_start_;   // asked to start during another start

    static platform::Ref<NarrativeManager> _instance;
};

}  // namespace Talemoot
