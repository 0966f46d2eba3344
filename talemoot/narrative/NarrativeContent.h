#pragma once

namespace Talemoot {

// Makes the narrative's data asset kinds and components known to content files, under their class
// names ("ActorData", "NarrativeEvent"); the narrative audio service is "Talemoot.TheAudio", apart
// from a game's own audio service. Called once by the runner and by tests; calling again is harmless.
void RegisterNarrativeContent();

}  // namespace Talemoot
