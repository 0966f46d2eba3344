#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/content/Declaration.h"
#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Ref.h"
#include "talemoot/narrative/actors/ActorData.h"
#include "talemoot/narrative/events/DialogueMessageType.h"
#include "talemoot/narrative/events/NarrativeEventLine.h"
#include "talemoot/narrative/events/NarrativeEventType.h"

namespace Talemoot {

class Actor;
class NarrativeConditionBase;
class NarrativeEffectBase;

// A scripted scene: the conditions and effects on its own object gate and start it, and each
// direct child carrying an effect or a message is one line. Triggering asks the narrative manager
// to run it; the manager runs one event at a time, lower priority (sibling index) first.
class NarrativeEvent : public platform::Behaviour {
public:
    std::string event_id;                            // key of the saved trigger count; blank counts in memory only
    NarrativeEventType trigger_type = NarrativeEventType::InteractActor;
    platform::Ref<platform::SceneObject> trigger_target;   // the actor, region or event object
    std::shared_ptr<const ActorData> trigger_actor;  // every actor of this definition triggers; wins over trigger_target
    int trigger_limit = 1;                           // starts allowed; 0 without limit
    DialogueMessageType dialogue_type = DialogueMessageType::DialoguePanel;
    bool pause_gameplay = false;
    bool skipable = false;
    std::string comment;
    platform::EventList<> onStart;
    platform::EventList<> onEnd;

    bool AreConditionsMet(Actor* triggerer) const;
    void Trigger();                   // for the player actor
    void Trigger(Actor* player);      // queues the event with the manager
    void TriggerIfConditionsMet(Actor* player);
    void TriggerImmediately(Actor* player);
    void AddActor(Actor* actor);      // subscribes to an actor of trigger_actor, once per actor
    void AddConditions(const std::vector<NarrativeConditionBase*>& extra);
    void IncreaseCounter();
    float TriggerEffects();

    int GetTriggerCount() const { return trigger_count; }
    Actor* GetLastTriggerer() const { return last_triggerer.get(); }
    int GetPriority() const { return priority; }
    const std::vector<std::unique_ptr<NarrativeEventLine>>& GetLines() const { return event_lines; }

    static NarrativeEvent* Get(const std::string& event_id);
    static std::vector<NarrativeEvent*> GetAll();
    static std::vector<NarrativeEvent*> GetAllOf(const Actor* actor);
    static void ResetAll();
    // Runs the enabled effects in order for the actor; the sum of their waits.
    static float RunEffects(const std::vector<platform::Ref<NarrativeEffectBase>>& effects, Actor* player);

    static void Declare(platform::Declaration<NarrativeEvent>& d);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnTriggered();               // from a source without an actor
    void OnTriggered(Actor* actor);   // from a source with one
    void Listen(platform::EventList<Actor*>& source);
    void CollectGroupConditions();

    int trigger_count = 0;
    platform::Ref<Actor> last_triggerer;
    int priority = 0;
    std::vector<platform::Ref<NarrativeConditionBase>> conditions;
    std::vector<platform::Ref<NarrativeEffectBase>> effects;
    std::vector<std::unique_ptr<NarrativeEventLine>> event_lines;
    std::vector<platform::Ref<Actor>> wired_actors_;

    static std::vector<NarrativeEvent*> event_list;
};

}  // namespace Talemoot
