/*
 * Enters TalemootWrap in the platform's component registry under the name "TalemootWrap".
 */
#include "talemoot/tillora/TilloraContent.h"

#include "platform/content/ComponentRegistry.h"
#include "talemoot/tillora/TalemootWrap.h"

namespace Talemoot {

void RegisterTilloraContent() { platform::ComponentRegistry::Register<TalemootWrap>("TalemootWrap"); }

}  // namespace Talemoot
