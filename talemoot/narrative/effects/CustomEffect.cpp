/*
 * Supplies empty defaults: the base effect does nothing and declares no fields.
 */
#include "talemoot/narrative/effects/CustomEffect.h"

namespace Talemoot {

void CustomEffect::DoEffect(Actor*) const {}

void CustomEffect::Declare(platform::Declaration<CustomEffect>&) {}

}  // namespace Talemoot
