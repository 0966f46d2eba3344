#pragma once
#include "tillora/core/tools/BlendMode.h"

namespace platform {
class Material;
}

namespace Tillora {

// Switches standard-shader materials between their render modes. A null material is neither
// standard nor coloured and is left alone.
class MaterialTool {
public:
    // Has "_Color", "_MainTex", "_SrcBlend", "_DstBlend" and "_ZWrite".
    static bool IsStandard(const platform::Material* material);
    static bool HasColor(const platform::Material* material);
    // Blend factors, depth writes, alpha keywords and render queue of the mode; nothing for a
    // material that is not standard or a value outside the modes.
    static void ChangeRenderMode(platform::Material* standardShaderMaterial, BlendMode blendMode);
};

}  // namespace Tillora
