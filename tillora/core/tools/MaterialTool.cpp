/*
 * Switches a material's render mode by copying one row of a fixed table into its properties,
 * keywords and queue. ChangeRenderMode first checks that the material has the properties it needs,
 * then writes every setting of the row, so nothing of the former mode remains.
 */
#include "tillora/core/tools/MaterialTool.h"

#include "platform/render/Material.h"

namespace Tillora {

namespace {

// One table row per mode. Rows are looked up by the numeric BlendMode value, so their order must
// follow the enum.
struct ModeSettings {
    int src_blend;
    int dst_blend;
    int z_write;
    bool alpha_test;
    bool alpha_blend;
    bool alpha_premultiply;
    int render_queue;   // -1: the shader's own
};

// The engine's blend factors: 0 zero, 1 one, 5 source alpha, 10 one minus source alpha.
constexpr ModeSettings kModes[] = {
    {1, 0, 1, false, false, false, -1},      // Opaque
    {1, 0, 1, true, false, false, 2450},     // Cutout
    {5, 10, 0, false, true, false, 3000},    // Fade
    {1, 10, 0, false, false, true, 3000},    // Transparent
};

void SetKeyword(platform::Material& material, const char* keyword, bool on) {
    if (on) {
        material.EnableKeyword(keyword);
    } else {
        material.DisableKeyword(keyword);
    }
}

}  // namespace

bool MaterialTool::IsStandard(const platform::Material* material) {
    return material && material->HasProperty("_Color") && material->HasProperty("_MainTex") &&
           material->HasProperty("_SrcBlend") && material->HasProperty("_DstBlend") &&
           material->HasProperty("_ZWrite");
}

bool MaterialTool::HasColor(const platform::Material* material) {
    return material && material->HasProperty("_Color");
}

void MaterialTool::ChangeRenderMode(platform::Material* standardShaderMaterial, BlendMode blendMode) {
    if (!IsStandard(standardShaderMaterial)) return;
    const int index = static_cast<int>(blendMode);
    // An enum variable can hold a number without a named mode; the lookup would then read outside
    // the table.
    if (index < 0 || index > 3) return;
    const ModeSettings& mode = kModes[index];
    platform::Material& m = *standardShaderMaterial;
    // In Fade, a source alpha of 0.25 gives a quarter of the new colour plus three quarters of
    // what is already drawn.
    m.SetInt("_SrcBlend", mode.src_blend);
    m.SetInt("_DstBlend", mode.dst_blend);
    m.SetInt("_ZWrite", mode.z_write);
    // Keywords are switched off as well as on: going from Fade to Opaque must clear
    // _ALPHABLEND_ON.
    SetKeyword(m, "_ALPHATEST_ON", mode.alpha_test);
    SetKeyword(m, "_ALPHABLEND_ON", mode.alpha_blend);
    SetKeyword(m, "_ALPHAPREMULTIPLY_ON", mode.alpha_premultiply);
    m.renderQueue = mode.render_queue;
}

}  // namespace Tillora
