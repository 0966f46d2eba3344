#pragma once

namespace Tillora {

// Registers the world's components for content and joins the world to the core's seams: the
// nearest-group query of merge actions, the first frame's re-creation of spawned objects and
// the scene-object queries of craft definitions.
void RegisterWorldContent();

}  // namespace Tillora
