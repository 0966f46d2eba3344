/*
 * Recolours one material with random picks each time the component is enabled, so a customer
 * reused from the pool can look different on its next visit. The three colours are drawn
 * independently, and their lists may differ in length.
 */
#include "shop/sales/CustomerRandomizer.h"

#include <memory>
#include <string>

#include "platform/content/Declaration.h"
#include "platform/random/Random.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace {

void Pick(platform::Material& material, const std::string& property, const std::vector<platform::Color>& colors) {
    // Leaves before drawing, since an empty list has no valid index.
    if (colors.empty()) return;
    material.SetColor(property, colors[platform::Random::Index(colors.size())]);
}

}  // namespace

void CustomerRandomizer::Randomize() {
    platform::SkinnedMeshRenderer* renderer = customerRenderer.get();
    if (!renderer) return;
    std::shared_ptr<platform::Material> material = renderer->material();  // the customer's own copy
    if (!material) return;
    // These property names must match those of the material's shader.
    Pick(*material, "_HairColor", hairColors);
    Pick(*material, "_TopsColor", topsColors);
    Pick(*material, "_PantsColor", pantsColors);
}

void CustomerRandomizer::Declare(platform::Declaration<CustomerRandomizer>& d) {
    d.Field("customerRenderer", &CustomerRandomizer::customerRenderer)
        .Field("hairColors", &CustomerRandomizer::hairColors)
        .Field("topsColors", &CustomerRandomizer::topsColors)
        .Field("pantsColors", &CustomerRandomizer::pantsColors);
    d.Operation("Randomize", &CustomerRandomizer::Randomize);
}
