#pragma once
#include "platform/core/SceneObject.h"  // before Template.h, whose inline helpers need it whole
#include "platform/core/Template.h"

namespace platform {

class World;

// Service objects that a scene may already hold (a canvas, an audio service) are made from
// templates only when it lacks them. What a template makes is the class of the first component
// of its root, so a lower layer can look for classes that only an upper layer knows.

// Whether the scene holds, active or not, a component of the class that defines the template.
bool SceneHoldsTemplateClass(const World& scene, const Template& tpl);
// Instantiates the template unless the scene holds what defines it; an unset template does nothing.
void InstantiateUnlessHeld(World& scene, const TemplateRef& tpl);

}  // namespace platform
