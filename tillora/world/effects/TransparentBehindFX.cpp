/*
 * Awake prepares a plain and a faded copy of each coloured material, flattened over the renderers
 * into two parallel lists. Update calls UpdateSlow at intervals to test the object's place against
 * the camera, and SetMaterial writes the chosen list back into the renderers' slots. A static list
 * shared by the class holds each component from Awake until OnDestroy.
 */
#include "tillora/world/effects/TransparentBehindFX.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/render/MeshRenderer.h"
#include "tillora/core/seams/CameraServices.h"
#include "tillora/core/tools/MaterialTool.h"
#include "tillora/world/selectable/Selectable.h"

namespace Tillora {

using platform::Material;
using platform::Vector3;

std::vector<TransparentBehindFX*> TransparentBehindFX::see_list;

void TransparentBehindFX::Awake() {
    see_list.push_back(this);
    listed = true;
    select = GetComponent<Selectable>();
    for (platform::MeshRenderer* r : GetComponentsInChildren<platform::MeshRenderer>()) {
        renders.emplace_back(r);
        slot_counts.push_back(r->sharedMaterials().size());
        for (const std::shared_ptr<Material>& m : r->sharedMaterials()) {
            if (!MaterialTool::HasColor(m.get())) {
                // Empty entries keep both lists in step with the slots, so SetMaterial can walk
                // them with a single index.
                materials.push_back(nullptr);
                materials_transparent.push_back(nullptr);
                continue;
            }
            auto faded = std::make_shared<Material>(*m);
            platform::Color c = faded->color();
            // The opacity is baked in here; changing it after Awake does not alter the faded
            // copies.
            c.a *= opacity;
            faded->SetColor(c);
            MaterialTool::ChangeRenderMode(faded.get(), BlendMode::Fade);
            materials.push_back(std::make_shared<Material>(*m));
            materials_transparent.push_back(std::move(faded));
        }
    }
}

void TransparentBehindFX::OnDestroy() {
    if (!listed) return;
    see_list.erase(std::remove(see_list.begin(), see_list.end(), this), see_list.end());
    listed = false;
}

// Runs while the game is paused too: the camera may still turn round a paused player.
void TransparentBehindFX::Update() {
    // While the selectable is inactive the timer stands still and the object keeps its last look.
    if (select && !select->IsActive()) return;
    timer += platform::Time::deltaTime();
    if (timer > refresh_rate) {
        timer = 0;
        UpdateSlow();
    }
}

void TransparentBehindFX::UpdateSlow() {
    const CameraServices* camera = GameCamera();
    if (!camera) return;
    const Vector3 target = camera->GetTargetPos();
    const Vector3 front = camera->GetFacingFront();
    const Vector3 offset = transform().position() - target;
    const Vector3 dir = offset.normalized();
    // A negative dot product puts the object on the camera's side of the followed point. With
    // front (0, 0, 1) and distance 5, offset (0, 0, -3) gives -1 and 3 < 5, so it fades; offset
    // (0, 0, 3) gives 1 and does not.
    SetMaterial(Vector3::Dot(front, dir) < 0 && offset.magnitude() < distance);
}

void TransparentBehindFX::SetMaterial(bool transparent) {
    const auto& chosen = transparent ? materials_transparent : materials;
    const std::size_t known = std::min(materials.size(), materials_transparent.size());
    std::size_t index = 0;
    for (std::size_t i = 0; i < renders.size(); ++i) {
        platform::MeshRenderer* r = renders[i].get();
        if (!r) {
            // Steps over the lost renderer's entries: with slot counts 2 and 1, the second
            // renderer still starts at index 2.
            index += slot_counts[i];
            continue;
        }
        std::vector<std::shared_ptr<Material>> slots = r->sharedMaterials();
        for (std::shared_ptr<Material>& slot : slots) {
            if (index < known && chosen[index] && chosen[index] != slot) slot = chosen[index];
            ++index;
        }
        r->SetSharedMaterials(std::move(slots));
    }
}

}  // namespace Tillora
