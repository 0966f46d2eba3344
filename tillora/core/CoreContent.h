#pragma once

namespace Tillora {

// Makes the core's data asset kinds and components known to content files, under their class
// names ("ItemData", "UniqueID"). Called once by the runner and by tests; calling again is harmless.
void RegisterCoreContent();

}  // namespace Tillora
