#pragma once
#include "platform/core/Component.h"

namespace Talemoot {

class Actor;

// What events, lines and choices ask of a condition component on their objects: whether it holds
// for the actor that triggered the event. The condition types derive from it.
class NarrativeConditionBase : public platform::Behaviour {
public:
    virtual bool IsMet(Actor* player) = 0;
};

}  // namespace Talemoot
