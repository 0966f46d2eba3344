#pragma once

namespace Talemoot::Demo {

// Names the demo's components for content files.
void RegisterDemoContent();

}  // namespace Talemoot::Demo
