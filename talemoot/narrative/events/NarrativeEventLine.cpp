/*
 * Tests and runs one line of a narrative event for the actor that last triggered its event.
 * Starting a line goes through the manager, which calls back into TriggerEffects.
 */
#include "talemoot/narrative/events/NarrativeEventLine.h"

#include "talemoot/narrative/events/DialogueChoice.h"
#include "talemoot/narrative/events/NarrativeConditionBase.h"
#include "talemoot/narrative/events/NarrativeEffectBase.h"
#include "talemoot/narrative/events/NarrativeEvent.h"
#include "talemoot/narrative/manager/NarrativeManager.h"

namespace Talemoot {

bool NarrativeEventLine::AreConditionsMet(Actor* triggerer) const {
    bool met = true;
    for (const auto& condition : conditions) {
        // A null or disabled condition blocks nothing.
        if (condition && condition->enabled() && !condition->IsMet(triggerer)) met = false;
    }
    const platform::SceneObject* object = game_obj.get();
    return met && object && object->activeSelf();
}

DialogueChoice* NarrativeEventLine::GetChoice(int index) const {
    // With 2 choices, indexes 0 and 1 are valid; -1 and 2 give null.
    if (index < 0 || index >= static_cast<int>(choices.size())) return nullptr;
    return choices[static_cast<size_t>(index)].get();
}

void NarrativeEventLine::TriggerLine() {
    if (NarrativeManager* manager = NarrativeManager::Get()) manager->StartEventLine(this);
}

void NarrativeEventLine::TriggerLineIfMet() {
    // Does nothing when the test fails; a line without a parent is tested with a null actor.
    if (AreConditionsMet(parent ? parent->GetLastTriggerer() : nullptr)) TriggerLine();
}

float NarrativeEventLine::TriggerEffects() {
    return NarrativeEvent::RunEffects(effects, parent ? parent->GetLastTriggerer() : nullptr);
}

}  // namespace Talemoot
