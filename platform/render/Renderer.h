#pragma once
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Bounds.h"
#include "platform/render/Material.h"

namespace platform {

enum class ShadowCastingMode { Off, On, TwoSided, ShadowsOnly };

// Base of everything drawn with materials. Switching it off (SetEnabled) hides it.
//
// `material()` is this renderer's own material: the first call copies the shared material of
// slot 0 into the slot, so changing it changes no other renderer; `sharedMaterial()` is whatever
// sits in the slot. Setting either puts the given material in the slot as it is.
class Renderer : public Component {
public:
    ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
    bool receiveShadows = true;
    int sortingOrder = 0;

    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) { materials_ = std::move(materials); }
    // Slot 0; null without slots.
    std::shared_ptr<Material> sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);

    // Slot 0 made this renderer's own; null when the slot is empty.
    std::shared_ptr<Material> material();
    void SetMaterial(std::shared_ptr<Material> material) { SetSharedMaterial(std::move(material)); }
    // Every slot made this renderer's own (empty slots stay empty).
    const std::vector<std::shared_ptr<Material>>& materials();
    void SetMaterials(std::vector<std::shared_ptr<Material>> materials) { SetSharedMaterials(std::move(materials)); }

    // The fields a scene file sets, by name and member; the content loader reads them.
    template <class D>
    static void Declare(D& d) {
        d.Setter("material", &Renderer::SetSharedMaterial);  // one material (or a colour)
    }

    // World-space bounds of what it draws; a point at its position for renderers without geometry.
    virtual Bounds bounds() const;
    // Enabled and on an object active in the hierarchy: what a renderer back-end draws.
    bool isVisible() const { return isActiveAndEnabled(); }

protected:
    // The eight corners of a local box carried through the transform, boxed again in world space.
    static Bounds TransformBounds(const Transform& transform, const Bounds& local);

private:
    std::shared_ptr<Material> OwnCopy(size_t slot);

    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<std::weak_ptr<Material>> own_;  // copies made by this renderer
};

}  // namespace platform
