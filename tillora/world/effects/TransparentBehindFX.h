#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/content/Declaration.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"

namespace platform {
class MeshRenderer;
}

namespace Tillora {

class Selectable;

// Fades an object (a wall, a roof, a tree) while it stands between the camera and the point the
// camera follows, by swapping in faded copies of its materials made once at creation.
class TransparentBehindFX : public platform::Behaviour {
public:
    float opacity = 0.5f;        // alpha factor of the faded copies
    float distance = 5;          // faded only this close to the followed point
    float refresh_rate = 0.25f;  // seconds between tests
    platform::Ref<Selectable> select;                            // may be missing
    std::vector<platform::Ref<platform::MeshRenderer>> renders;  // of the object and its children
    float timer = 0;
    // One entry per material slot of `renders`, in order; none where the slot has no colour.
    std::vector<std::shared_ptr<platform::Material>> materials;
    std::vector<std::shared_ptr<platform::Material>> materials_transparent;

    void UpdateSlow();
    void SetMaterial(bool transparent);

    static const std::vector<TransparentBehindFX*>& GetAll() { return see_list; }

    static void Declare(platform::Declaration<TransparentBehindFX>& d) {
        d.Field("opacity", &TransparentBehindFX::opacity)
            .Field("distance", &TransparentBehindFX::distance)
            .Field("refresh_rate", &TransparentBehindFX::refresh_rate);
    }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::vector<std::size_t> slot_counts;   // per renderer, so a vanished one keeps its slots' places
    bool listed = false;
    static std::vector<TransparentBehindFX*> see_list;
};

}  // namespace Tillora
