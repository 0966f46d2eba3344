#pragma once
#include "platform/core/Component.h"

namespace Tillora {

// The wheel of actions offered on a world object; the data manager creates one when the scene has none.
class ActionSelector : public platform::Behaviour {};

}  // namespace Tillora
