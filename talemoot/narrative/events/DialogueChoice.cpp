/*
 * Collects the conditions on a choice's object when it wakes and later tells whether they allow
 * the choice for an actor.
 */
#include "talemoot/narrative/events/DialogueChoice.h"

#include "talemoot/narrative/events/NarrativeConditionBase.h"
#include "talemoot/narrative/events/NarrativeEvent.h"

namespace Talemoot {

void DialogueChoice::Declare(platform::Declaration<DialogueChoice>& d) {
    d.Field("text", &DialogueChoice::text).Field("go_to", &DialogueChoice::go_to).Field("onSelect", &DialogueChoice::onSelect);
}

void DialogueChoice::Awake() {
    // Emptied first, so waking again would not list a condition twice.
    conditions.clear();
    for (NarrativeConditionBase* condition : GetComponents<NarrativeConditionBase>()) conditions.emplace_back(condition);
}

bool DialogueChoice::AreConditionsMet(Actor* triggerer) const {
    for (const auto& condition : conditions) {
        // Empty references are skipped, and a choice without conditions is allowed.
        if (condition && !condition->IsMet(triggerer)) return false;
    }
    return true;
}

}  // namespace Talemoot
