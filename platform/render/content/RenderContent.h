#pragma once

namespace platform {

// Makes the render component classes known to scene files under their class names, and reads the
// meshes, materials and textures their fields name. Safe to call more than once.
void RegisterRenderContent();

}  // namespace platform
