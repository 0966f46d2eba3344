#pragma once

namespace Talemoot {

// The bridge's components, for the runner and the tests.
void RegisterTilloraContent();

}  // namespace Talemoot
