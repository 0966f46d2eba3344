#pragma once
#include <string>
#include <vector>

#include "platform/content/Declaration.h"
#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Ref.h"

namespace Talemoot {

class Actor;
class NarrativeConditionBase;
class NarrativeEvent;

// One answer offered after a line's message.
class DialogueChoice : public platform::Behaviour {
public:
    std::string text;                        // shown as written (no text codes)
    platform::Ref<NarrativeEvent> go_to;     // started at once when picked; may be missing
    int choice_index = 0;                    // position among its line's choices, set by the event
    platform::EventList<int> onSelect;       // with choice_index
    std::vector<platform::Ref<NarrativeConditionBase>> conditions;   // on the choice's object

    const std::string& GetText() const { return text; }
    // Every condition in order, stopping at the first that fails; enabled flags are not consulted.
    bool AreConditionsMet(Actor* triggerer) const;

    static void Declare(platform::Declaration<DialogueChoice>& d);

    void Awake() override;
};

}  // namespace Talemoot
