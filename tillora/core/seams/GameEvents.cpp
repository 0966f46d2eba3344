#include "tillora/core/seams/GameEvents.h"

namespace Tillora {

platform::EventList<>& GameEvents::GameOver() {
    static platform::EventList<> event;
    return event;
}

}  // namespace Tillora
