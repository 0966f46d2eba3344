/*
 * Builds a bare object that looks like an existing mesh renderer, sharing its mesh by pointer and
 * wearing a single material.
 */
#include "platform/render/MeshRendererCopy.h"

#include <vector>

#include "platform/core/World.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace platform {

SceneObject& MeshRendererCopy::Make(const MeshRenderer& source, const std::string& name, std::shared_ptr<Material> material) {
    SceneObject& copy = source.world().CreateObject(name);
    const Transform& from = source.gameObject().transform();
    copy.transform().SetPositionAndRotation(from.position(), from.rotation());
    copy.transform().SetLocalScale(from.lossyScale());
    auto& filter = copy.AddComponent<MeshFilter>();
    if (const MeshFilter* original = source.GetComponent<MeshFilter>()) filter.SetSharedMesh(original->sharedMesh());
    auto& renderer = copy.AddComponent<MeshRenderer>();
    // At least one slot, so a source without materials still shows `material`; a source with three
    // slots gets it three times.
    const size_t slots = source.sharedMaterials().empty() ? 1 : source.sharedMaterials().size();
    renderer.SetSharedMaterials(std::vector<std::shared_ptr<Material>>(slots, material));
    // The copy neither casts nor receives shadows, whatever the source's own settings are.
    renderer.shadowCastingMode = ShadowCastingMode::Off;
    renderer.receiveShadows = false;
    return copy;
}

}  // namespace platform
