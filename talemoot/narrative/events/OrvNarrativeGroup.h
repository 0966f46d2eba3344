#pragma once
#include "platform/core/Component.h"

namespace Talemoot {

// Marks its object as a group: every narrative event below it also needs the condition
// components of the group's object (each event gathers them at its creation).
class OrvNarrativeGroup : public platform::Behaviour {};

}  // namespace Talemoot
