/*
 * Finds the DampedTransform on its own object at the start and overwrites its aim and damping
 * settings; without such a component it does nothing.
 */
#include "shop/presentation/InitDamped.h"

#include "platform/animation/DampedTransform.h"
#include "platform/content/Declaration.h"

void InitDamped::Start() {
    dampedTransform = GetComponent<platform::DampedTransform>();
    platform::DampedTransform* constraint = dampedTransform.get();
    if (!constraint) return;
    constraint->data.maintainAim = true;
    constraint->data.dampPosition = kDamping;
    constraint->data.dampRotation = kDamping;
}

void InitDamped::Declare(platform::Declaration<InitDamped>&) {}
