#pragma once

namespace Tillora {

// How a standard-shader material is drawn.
enum class BlendMode { Opaque = 0, Cutout = 1, Fade = 2, Transparent = 3 };

}  // namespace Tillora
