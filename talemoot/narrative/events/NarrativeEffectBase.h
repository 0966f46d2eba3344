#pragma once
#include "platform/core/Component.h"

namespace Talemoot {

class Actor;

// What events and lines ask of an effect component on their objects: to run for the actor that
// triggered the event, and how long its event or line should wait for it. The effect types
// derive from it.
class NarrativeEffectBase : public platform::Behaviour {
public:
    virtual void Trigger(Actor* player) = 0;
    // Seconds its event or line waits (a wait effect); 0 for the others.
    virtual float GetWaitTime() const { return 0; }
};

}  // namespace Talemoot
