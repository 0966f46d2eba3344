#pragma once
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace Talemoot {

class Actor;
class DialogueChoice;
class DialogueMessage;
class NarrativeConditionBase;
class NarrativeEffectBase;
class NarrativeEvent;

// One step of a narrative event, made by the event from one of its direct child objects.
class NarrativeEventLine {
public:
    platform::Ref<platform::SceneObject> game_obj;
    NarrativeEvent* parent = nullptr;                 // owns this line
    platform::Ref<DialogueMessage> dialogue;          // may be missing
    std::vector<platform::Ref<DialogueChoice>> choices;
    std::vector<platform::Ref<NarrativeConditionBase>> conditions;
    std::vector<platform::Ref<NarrativeEffectBase>> effects;

    // Every enabled condition, all of them tested, and the line's object active by its own flag
    // (a destroyed object counts as inactive).
    bool AreConditionsMet(Actor* triggerer) const;
    DialogueChoice* GetChoice(int index) const;
    void TriggerLine();
    void TriggerLineIfMet();
    // Runs the enabled effects in order for the event's triggerer; the sum of their waits.
    float TriggerEffects();
};

}  // namespace Talemoot
