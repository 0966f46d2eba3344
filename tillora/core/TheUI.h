#pragma once
#include "platform/core/Component.h"

namespace Tillora {

// The interface manager of a scene; the data manager creates one when the scene has none.
class TheUI : public platform::Behaviour {};

}  // namespace Tillora
