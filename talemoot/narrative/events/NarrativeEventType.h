#pragma once
#include "platform/core/EnumNames.h"

namespace Talemoot {

// How an event is triggered; the values are stored in scenes.
enum class NarrativeEventType {
    Manual = -2,        // only when asked: an effect, a choice, Trigger or TriggerImmediately
    AutoTrigger = -1,   // tested every frame while no event runs
    InteractActor = 0,
    NearActor = 2,
    AtStart = 5,        // once, at the event's first frame
    EnterRegion = 10,
    LeaveRegion = 11,   // the last actor leaves
    AfterEvent = 20,
};

inline platform::EnumNameTable<NarrativeEventType> EnumNames(NarrativeEventType) {
    return {{"Manual", NarrativeEventType::Manual},           {"AutoTrigger", NarrativeEventType::AutoTrigger},
            {"InteractActor", NarrativeEventType::InteractActor}, {"NearActor", NarrativeEventType::NearActor},
            {"AtStart", NarrativeEventType::AtStart},         {"EnterRegion", NarrativeEventType::EnterRegion},
            {"LeaveRegion", NarrativeEventType::LeaveRegion}, {"AfterEvent", NarrativeEventType::AfterEvent}};
}

}  // namespace Talemoot
