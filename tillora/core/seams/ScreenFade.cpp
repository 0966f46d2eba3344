/*
 * Holds a single unowned pointer to the fade; SetFade replaces it, and null clears it.
 */
#include "tillora/core/seams/ScreenFade.h"

namespace Tillora {

namespace {
ScreenFade* registered = nullptr;
}

ScreenFade* Fade() { return registered; }
void SetFade(ScreenFade* fade) { registered = fade; }

}  // namespace Tillora
