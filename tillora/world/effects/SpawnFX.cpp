/*
 * Reads lifetime once, at Start, to schedule the object's removal.
 */
#include "tillora/world/effects/SpawnFX.h"

#include "platform/core/World.h"

namespace Tillora {

void SpawnFX::Start() { world().Destroy(gameObject(), lifetime); }

}  // namespace Tillora
