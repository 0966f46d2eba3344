/*
 * Switches on receiveShadows once, at Start; an object without a renderer is left alone.
 */
#include "tillora/world/effects/SpriteShadow.h"

#include "platform/render/Renderer.h"

namespace Tillora {

void SpriteShadow::Start() {
    if (platform::Renderer* r = GetComponent<platform::Renderer>()) r->receiveShadows = true;
}

}  // namespace Tillora
