/*
 * Keeps the one registered host pointer, not owned here, that narrative definitions reach through
 * Narrative().
 */
#include "talemoot/narrative/seams/NarrativeHost.h"

namespace Talemoot {

namespace {
NarrativeHost* host_instance = nullptr;
}

NarrativeHost* Narrative() { return host_instance; }
void SetNarrative(NarrativeHost* host) { host_instance = host; }

}  // namespace Talemoot
