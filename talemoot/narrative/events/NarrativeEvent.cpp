/*
 * Runs the life of a narrative event from waking to being handed to the manager. Awake registers
 * the event and gathers its conditions, effects and lines; Start then connects it to whatever its
 * trigger type names. A trigger passes through AreConditionsMet and then Trigger, which records
 * the actor and queues the event with the manager, while TriggerImmediately skips both the test
 * and the queue. TriggerEffects later uses the recorded actor. A static list of raw pointers
 * serves the lookups, so Awake and OnDestroy must stay paired.
 */
#include "talemoot/narrative/events/NarrativeEvent.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Transform.h"
#include "talemoot/narrative/actors/Actor.h"
#include "talemoot/narrative/actors/Region.h"
#include "talemoot/narrative/events/DialogueChoice.h"
#include "talemoot/narrative/events/DialogueMessage.h"
#include "talemoot/narrative/events/NarrativeConditionBase.h"
#include "talemoot/narrative/events/NarrativeEffectBase.h"
#include "talemoot/narrative/events/OrvNarrativeGroup.h"
#include "talemoot/narrative/manager/NarrativeManager.h"
#include "talemoot/narrative/save/NarrativeData.h"

namespace Talemoot {

namespace {
// An empty string counts as blank, since all_of holds for an empty range. Taking unsigned char
// matters: isspace is undefined for negative char values, which bytes beyond ASCII can give.
bool IsBlank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}
}  // namespace

std::vector<NarrativeEvent*> NarrativeEvent::event_list;

void NarrativeEvent::Declare(platform::Declaration<NarrativeEvent>& d) {
    d.Field("event_id", &NarrativeEvent::event_id)
        .Field("trigger_type", &NarrativeEvent::trigger_type)
        .Field("trigger_target", &NarrativeEvent::trigger_target)
        .Field("trigger_actor", &NarrativeEvent::trigger_actor)
        .Field("trigger_limit", &NarrativeEvent::trigger_limit)
        .Field("dialogue_type", &NarrativeEvent::dialogue_type)
        .Field("pause_gameplay", &NarrativeEvent::pause_gameplay)
        .Field("skipable", &NarrativeEvent::skipable)
        .Field("comment", &NarrativeEvent::comment)
        .Field("onStart", &NarrativeEvent::onStart)
        .Field("onEnd", &NarrativeEvent::onEnd);
}

void NarrativeEvent::Awake() {
    event_list.push_back(this);
    for (NarrativeConditionBase* c : GetComponents<NarrativeConditionBase>()) conditions.emplace_back(c);
    for (NarrativeEffectBase* e : GetComponents<NarrativeEffectBase>()) effects.emplace_back(e);
    CollectGroupConditions();
    // The place among its siblings when it wakes, so the order in the scene decides the priority.
    priority = transform().GetSiblingIndex();

    for (platform::Transform* child : transform().children()) {
        platform::SceneObject& object = child->gameObject();
        auto* message = object.GetComponent<DialogueMessage>();
        auto child_effects = object.GetComponents<NarrativeEffectBase>();
        // Only direct children are looked at, and one with neither message nor effects gives no
        // line. One with effects alone gives a silent line.
        if (!message && child_effects.empty()) continue;
        auto line = std::make_unique<NarrativeEventLine>();
        line->game_obj = &object;
        line->parent = this;
        line->dialogue = message;
        for (NarrativeConditionBase* c : object.GetComponents<NarrativeConditionBase>()) line->conditions.emplace_back(c);
        for (NarrativeEffectBase* e : child_effects) line->effects.emplace_back(e);
        int index = 0;
        for (DialogueChoice* choice : object.GetComponents<DialogueChoice>()) {
            // Numbered per line in component order: three choices get 0, 1 and 2, and onSelect
            // reports that number.
            choice->choice_index = index++;
            line->choices.emplace_back(choice);
        }
        event_lines.push_back(std::move(line));
    }
}

// The conditions of every group above the event, whether that group's objects are shown or not,
// so an event shown later still answers to its groups.
void NarrativeEvent::CollectGroupConditions() {
    // Begins at the parent, because the conditions on the event's own object were already taken in
    // Awake. The walk goes up to the root, so nested groups all add theirs.
    for (platform::Transform* t = transform().parent(); t; t = t->parent()) {
        platform::SceneObject& object = t->gameObject();
        if (!object.GetComponent<OrvNarrativeGroup>()) continue;
        std::vector<NarrativeConditionBase*> extra = object.GetComponents<NarrativeConditionBase>();
        AddConditions(extra);
    }
}

// Connects the event to its source. This waits for Start rather than Awake, so that the objects it
// refers to have had their chance to wake. A target without the needed component leaves the event
// unconnected.
void NarrativeEvent::Start() {
    switch (trigger_type) {
        case NarrativeEventType::AtStart:
            OnTriggered();
            break;
        case NarrativeEventType::InteractActor:
        case NarrativeEventType::NearActor:
            // A named actor definition wins over trigger_target and covers all actors that share
            // it; the target's own actor is used only when no definition is set.
            if (trigger_actor) {
                // Actors that had their first frame before this event: they wired what they found then.
                for (Actor* actor : Actor::GetAllActor(trigger_actor.get())) AddActor(actor);
            } else if (Actor* actor = trigger_target ? trigger_target->GetComponent<Actor>() : nullptr) {
                Listen(trigger_type == NarrativeEventType::InteractActor ? actor->onInteract : actor->onNear);
            }
            break;
        case NarrativeEventType::EnterRegion:
        case NarrativeEventType::LeaveRegion:
            if (Region* region = trigger_target ? trigger_target->GetComponent<Region>() : nullptr) {
                Listen(trigger_type == NarrativeEventType::EnterRegion ? region->onEnterRegion : region->onExitRegion);
            }
            break;
        case NarrativeEventType::AfterEvent:
            if (NarrativeEvent* before = trigger_target ? trigger_target->GetComponent<NarrativeEvent>() : nullptr) {
                platform::Ref<NarrativeEvent> self(this), ended(before);
                // onEnd passes no actor, so the listener takes the last triggerer from the event
                // that ended. Both events are held weakly, as either may be gone by the time it
                // runs.
                before->onEnd.AddListener([self, ended] {
                    NarrativeEvent* event = self.get();
                    NarrativeEvent* source = ended.get();
                    if (!event || !source || !NarrativeManager::IsReady()) return;
                    Actor* triggerer = source->GetLastTriggerer();
                    if (event->AreConditionsMet(triggerer)) event->Trigger(triggerer);
                });
            }
            break;
        case NarrativeEventType::AutoTrigger:
        case NarrativeEventType::Manual:
            break;
    }
}

// Asks again at every update, so a trigger limit or a condition has to end the repeats.
void NarrativeEvent::Update() {
    if (trigger_type == NarrativeEventType::AutoTrigger && NarrativeManager::IsReady()) OnTriggered();
}

// Leaves the static list and the manager, both of which could otherwise keep a pointer to a
// destroyed event.
void NarrativeEvent::OnDestroy() {
    std::erase(event_list, this);
    if (NarrativeManager* manager = NarrativeManager::Get()) manager->ForgetEvent(this);
}

// The listener holds the event weakly: a destroyed event is never called.
void NarrativeEvent::Listen(platform::EventList<Actor*>& source) {
    platform::Ref<NarrativeEvent> self(this);
    source.AddListener([self](Actor* actor) {
        if (NarrativeEvent* event = self.get()) event->OnTriggered(actor);
    });
}

void NarrativeEvent::AddActor(Actor* actor) {
    if (!actor) return;
    if (trigger_type != NarrativeEventType::InteractActor && trigger_type != NarrativeEventType::NearActor) return;
    // Drops references to destroyed actors before looking for duplicates. An actor already wired
    // is then refused, since a second listener would trigger the event twice per interaction.
    std::erase_if(wired_actors_, [](const platform::Ref<Actor>& a) { return !a; });
    if (std::any_of(wired_actors_.begin(), wired_actors_.end(), [actor](const auto& a) { return a.get() == actor; })) return;
    wired_actors_.emplace_back(actor);
    Listen(trigger_type == NarrativeEventType::InteractActor ? actor->onInteract : actor->onNear);
    // The actor lists the event too, once at most.
    auto& listed = actor->events_list;
    if (std::none_of(listed.begin(), listed.end(), [this](const auto& e) { return e.get() == this; })) listed.emplace_back(this);
}

void NarrativeEvent::AddConditions(const std::vector<NarrativeConditionBase*>& extra) {
    for (NarrativeConditionBase* c : extra) conditions.emplace_back(c);
}

// For triggers that bring no actor; the player's actor takes that place.
void NarrativeEvent::OnTriggered() {
    if (!NarrativeManager::IsReady()) return;
    Actor* player = Actor::GetPlayerActor();
    if (AreConditionsMet(player)) Trigger(player);
}

void NarrativeEvent::OnTriggered(Actor* actor) {
    if (NarrativeManager::IsReady() && AreConditionsMet(actor)) Trigger(actor);
}

bool NarrativeEvent::AreConditionsMet(Actor* triggerer) const {
    bool met = true;
    for (const auto& condition : conditions) {
        // Disabled conditions do not count. A failure does not end the loop, so the remaining
        // conditions are still asked.
        if (condition && condition->enabled() && !condition->IsMet(triggerer)) met = false;
    }
    // Zero means no limit. Either the saved count or this object's own can reach it: with a limit
    // of 1, counts of 0 pass, and after one IncreaseCounter 1 >= 1 refuses.
    if (trigger_limit != 0) {
        const NarrativeData* record = NarrativeData::Get();
        const int saved = record ? record->GetTriggerCount(event_id) : 0;
        if (saved >= trigger_limit || trigger_count >= trigger_limit) met = false;
    }
    // An event whose object is switched off is refused even when its conditions hold.
    return met && gameObject().activeSelf();
}

void NarrativeEvent::Trigger() { Trigger(Actor::GetPlayerActor()); }

void NarrativeEvent::Trigger(Actor* player) {
    NarrativeManager* manager = NarrativeManager::Get();
    // The activity test comes first, so the manager is dereferenced only when it succeeds. An
    // event that is currently running is not queued again.
    if (!NarrativeManager::IsActive() || manager->GetCurrent() == this) return;
    last_triggerer = player;
    manager->AddToTriggerList(this);
}

void NarrativeEvent::TriggerIfConditionsMet(Actor* player) {
    if (AreConditionsMet(player)) Trigger(player);
}

void NarrativeEvent::TriggerImmediately(Actor* player) {
    NarrativeManager* manager = NarrativeManager::Get();
    if (!NarrativeManager::IsActive() || manager->GetCurrent() == this) return;
    // Set before the start, because the effects run for the actor recorded here.
    last_triggerer = player;
    manager->StartEvent(this);
}

void NarrativeEvent::IncreaseCounter() {
    // Without an id there is nothing to save the count under, so only the object's own counter
    // limits such an event.
    if (NarrativeData* record = NarrativeData::Get(); record && !IsBlank(event_id)) {
        record->SetTriggerCount(event_id, record->GetTriggerCount(event_id) + 1);
    }
    ++trigger_count;
}

float NarrativeEvent::TriggerEffects() { return RunEffects(effects, last_triggerer.get()); }

// Effects run in order without pausing, and the waits are summed for the caller: waits of 1.5 and
// 2 seconds return 3.5. A wait placed between two effects therefore does not separate them.
// Disabled or missing effects add nothing.
float NarrativeEvent::RunEffects(const std::vector<platform::Ref<NarrativeEffectBase>>& effects, Actor* player) {
    float wait = 0;
    for (const auto& handle : effects) {
        NarrativeEffectBase* effect = handle.get();
        if (!effect || !effect->enabled()) continue;
        effect->Trigger(player);
        wait += effect->GetWaitTime();
    }
    return wait;
}

// With duplicate ids, the event that woke first is returned. Events marked destroyed but still
// listed are passed over.
NarrativeEvent* NarrativeEvent::Get(const std::string& id) {
    for (NarrativeEvent* event : event_list) {
        if (!event->destroyed() && event->event_id == id) return event;
    }
    return nullptr;
}

std::vector<NarrativeEvent*> NarrativeEvent::GetAll() {
    std::vector<NarrativeEvent*> out;
    for (NarrativeEvent* event : event_list) {
        if (!event->destroyed()) out.push_back(event);
    }
    return out;
}

std::vector<NarrativeEvent*> NarrativeEvent::GetAllOf(const Actor* actor) {
    std::vector<NarrativeEvent*> out;
    if (!actor || !actor->data) return out;
    for (NarrativeEvent* event : event_list) {
        // Matches by actor definition, so actors sharing one get the same events. Events bound
        // through trigger_target alone are not found.
        if (!event->destroyed() && event->trigger_actor && event->trigger_actor == actor->data) out.push_back(event);
    }
    return out;
}

void NarrativeEvent::ResetAll() {
    NarrativeData* record = NarrativeData::Get();
    for (NarrativeEvent* event : event_list) {
        // Both counters are cleared, as either one alone could still hold the event at its limit.
        // Only listed events are reached, so saved counts of others stay.
        event->trigger_count = 0;
        if (record && !IsBlank(event->event_id)) record->SetTriggerCount(event->event_id, 0);
    }
}

}  // namespace Talemoot
