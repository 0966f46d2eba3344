#pragma once
#include "platform/core/Component.h"

namespace Tillora {

// The audio service of a scene; the data manager creates one when the scene has none.
class TheAudio : public platform::Behaviour {};

}  // namespace Tillora
