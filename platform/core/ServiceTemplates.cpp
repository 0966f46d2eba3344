/*
 * Creates a template's objects in a scene that lacks its defining component.
 */
#include "platform/core/ServiceTemplates.h"

#include <typeindex>

#include "platform/core/World.h"

namespace platform {

bool SceneHoldsTemplateClass(const World& scene, const Template& tpl) {
    const auto& components = tpl.root.components;
    // Without components nothing can match, so InstantiateUnlessHeld makes another copy.
    if (components.empty()) return false;
    const std::type_index defining = components.front().type;
    for (Component* component : scene.FindObjectsOfType<Component>(true)) {
        // Compares exact classes: a subclass does not count.
        if (std::type_index(typeid(*component)) == defining) return true;
    }
    return false;
}

void InstantiateUnlessHeld(World& scene, const TemplateRef& tpl) {
    if (tpl && !SceneHoldsTemplateClass(scene, *tpl)) scene.Instantiate(*tpl);
}

}  // namespace platform
