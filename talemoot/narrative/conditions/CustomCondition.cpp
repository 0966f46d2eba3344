/*
 * Gives custom conditions their defaults: met for any actor, with no declared fields.
 */
#include "talemoot/narrative/conditions/CustomCondition.h"

namespace Talemoot {

bool CustomCondition::IsMet(Actor*) const { return true; }

void CustomCondition::Declare(platform::Declaration<CustomCondition>&) {}

}  // namespace Talemoot
